#pragma once

#include <cstdint>

/// The only clock that game code reads, so that the driver can own it. Durations are in seconds.
namespace engine::Time {

/// Game time since the last frame; inside a physics step, the step's length.
float Delta();
float RealDelta();
/// Game time since the start.
double Now();
/// Time since the start, whatever the scale.
double RealNow();
std::int64_t FrameCount();
bool InPhysicsStep();

float Scale();
void SetScale(float scale);

/// Milliseconds since 1970 in UTC: the system's clock, unless `UseManualClock` was called.
std::int64_t UnixMilliseconds();
/// From here on the date starts at the given time and moves only with the frames.
void UseManualClock(std::int64_t unixMilliseconds);

}  // namespace engine::Time
