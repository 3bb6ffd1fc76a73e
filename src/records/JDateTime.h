#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "base/Json.h"

namespace Pelvar {

constexpr std::int64_t MillisecondsPerHour = 3'600'000;
constexpr std::int64_t MillisecondsPerDay = 24 * MillisecondsPerHour;

/// A length of time taken apart. Every part has the sign of the whole.
struct TimeSpan {
    std::int64_t Milliseconds = 0;

    static constexpr TimeSpan FromSeconds(double seconds) {
        return {static_cast<std::int64_t>(seconds * 1000)};
    }
    constexpr int Days() const { return static_cast<int>(Milliseconds / MillisecondsPerDay); }
    constexpr int Hours() const { return static_cast<int>(Milliseconds / MillisecondsPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(Milliseconds / 60'000 % 60); }
    constexpr int Seconds() const { return static_cast<int>(Milliseconds / 1000 % 60); }
    constexpr double TotalSeconds() const { return static_cast<double>(Milliseconds) / 1000; }
    /// The pattern's {0} to {3} take the days, hours, minutes and seconds.
    std::string Format(std::string_view pattern) const;
    auto operator<=>(const TimeSpan&) const = default;
};

/// Milliseconds since 1970 in UTC. Written as {"value": ms}; a bare number is read too.
///
/// Rules that depend on the time take it as a last parameter. The game leaves it out; the server, which has
/// a clock of its own, passes it.
struct JDateTime {
    std::int64_t value = 0;

    static std::int64_t NowTimestamp();
    static JDateTime Now() { return {NowTimestamp()}; }
    /// Replaces the system's clock behind `Now`.
    static void SetClock(std::int64_t (*clock)());

    // The arithmetic saturates, because other players' records can hold any number.
    JDateTime AddMilliseconds(std::int64_t milliseconds) const;
    JDateTime AddHours(int hours) const { return AddMilliseconds(hours * MillisecondsPerHour); }
    JDateTime AddDays(int days) const { return AddMilliseconds(days * MillisecondsPerDay); }
    TimeSpan operator-(JDateTime earlier) const;
    auto operator<=>(const JDateTime&) const = default;

    /// In the device's time zone.
    std::tm ToLocalTime() const;

    void WriteTo(base::Json& target) const;
    bool ReadFrom(const base::Json& source);
};

}  // namespace Pelvar
