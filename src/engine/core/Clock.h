#pragma once

#include <cstdint>
#include <optional>

namespace engine {

/// The state behind `Time`. Only the world moves it.
struct Clock {
    static Clock& Current();
    void Advance(double seconds);

    double Now = 0;
    double RealNow = 0;
    float Delta = 0;
    float RealDelta = 0;
    float Scale = 1;
    std::int64_t Frame = 0;
    bool InPhysicsStep = false;
    /// The date at real time 0, while the clock is manual.
    std::optional<std::int64_t> ManualEpoch;
};

/// Sums of frame lengths miss round numbers by less than this.
constexpr double TimeTolerance = 1e-5;

}  // namespace engine
