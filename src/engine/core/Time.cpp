/*
 * Holds the process's one Clock, which Advance moves on by a frame, and answers questions about
 * time from it. Real time adds the seconds as given, while game time multiplies them by the scale:
 * 0.02 seconds at scale 0.5 add 0.01.
 */
#include "engine/core/Time.h"

#include <chrono>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/World.h"

namespace engine {

Clock& Clock::Current() {
    static Clock clock;
    return clock;
}

void Clock::Advance(double seconds) {
    ++Frame;
    RealDelta = static_cast<float>(seconds);
    Delta = RealDelta * Scale;
    RealNow += seconds;
    Now += seconds * Scale;
}

namespace Time {

float Delta() {
    return InPhysicsStep() ? World::PhysicsSeconds : Clock::Current().Delta;
}
float RealDelta() {
    return Clock::Current().RealDelta;
}
double Now() {
    return Clock::Current().Now;
}
double RealNow() {
    return Clock::Current().RealNow;
}
std::int64_t FrameCount() {
    return Clock::Current().Frame;
}
bool InPhysicsStep() {
    return Clock::Current().InPhysicsStep;
}
float Scale() {
    return Clock::Current().Scale;
}
void SetScale(float scale) {
    // A negative scale becomes zero, so game time can stop but not run backwards.
    Clock::Current().Scale = std::max(scale, 0.0f);
}

std::int64_t UnixMilliseconds() {
    if (const auto epoch = Clock::Current().ManualEpoch) return *epoch + std::llround(RealNow() * 1000);
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void UseManualClock(std::int64_t unixMilliseconds) {
    // Takes off the real time already passed, which UnixMilliseconds adds again: given 100000 at 5
    // seconds, it stores 95000 and reads back 100000.
    Clock::Current().ManualEpoch = unixMilliseconds - std::llround(RealNow() * 1000);
}

}  // namespace Time
}  // namespace engine
