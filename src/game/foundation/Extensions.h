#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "records/JDateTime.h"

namespace engine {
class Slider;
}

/// How numbers and durations look throughout the game.
namespace Pelvar::Extensions {

/// 9999, 10k, 123.5k, 1.5m, 2b.
std::string ToKFormat(std::int64_t number);
/// Every digit, grouped by threes: 9,999, 1,234,567, -10,000.
std::string ToFullFormat(std::int64_t number);
/// Rounded to "6 Days", "2 Weeks" or "1 year" in the current language, ready for a label unless not
/// `shaped`, for a text that is shaped later as a whole.
std::string ToDaysFormat(int days, bool shaped = true);
/// "12 Days" in the current language, ready for a label.
std::string ToAbsoluteDays(int days);
/// The format's {0} to {3} take the days, hours, minutes and seconds from now until the date.
std::string GetTimeLeft(JDateTime date, std::string_view format);
/// `TimeSpan::Format`, with the unit letter after each number ("{0:D1}d") in the current language, for
/// `Label::SetUnshapedText` (see `StringExtension::InReadingDirection`).
std::string FormatTimeLeft(TimeSpan span, std::string_view pattern);
/// "1h 00m 05s", from the largest unit that is not zero, as `FormatTimeLeft` writes it.
std::string ToTimerString(TimeSpan span);

/// The names of the cache's shared tables and of the signed-in player's own, quoted for use in SQL.
std::string ToSQLGameTableName(std::string_view name);
std::string ToSQLUserTableName(std::string_view name);

void SetSliderLimit(engine::Slider& slider, float min, float max);

/// In the order of the locale's alphabet.
bool IsLessThan(std::string_view text, std::string_view other);
bool IsGreaterThan(std::string_view text, std::string_view other);
bool IsEqualTo(std::string_view text, std::string_view other);

template <class T>
void Shuffle(std::vector<T>& list) {
    for (int n = static_cast<int>(list.size()); n > 1; --n)
        std::swap(list[engine::Random::Range(0, n)], list[n - 1]);
}

}  // namespace Pelvar::Extensions
