/*
 * Turns numbers, day counts and time spans into display text, builds SQL table names, and compares
 * texts by locale. Unit names come from Translation, either shaped for direct display or raw where
 * the whole text is shaped later, and mixing the two would shape a text twice or not at all.
 */
#include "game/foundation/Extensions.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <fmt/format.h>

#include "base/Format.h"
#include "base/Sqlite.h"
#include "engine/gui/Slider.h"
#include "game/account/PelvarPlayer.h"
#include "game/ui/text/LanguageSelector.h"
#include "game/ui/text/StringExtension.h"
#include "game/ui/text/Translation.h"

namespace Pelvar::Extensions {
namespace {

std::string CountOf(int count, std::string_view unitKey, bool shaped = true) {
    return fmt::format("{0} {1}", count, shaped ? Translation::Get(unitKey) : Translation::GetRaw(unitKey));
}

// strcoll needs terminated strings, which a string_view does not promise, hence the copies.
int Compare(std::string_view text, std::string_view other) {
    return std::strcoll(std::string(text).c_str(), std::string(other).c_str());
}

}  // namespace

// The tests run from the largest bound down, so each needs only its lower limit. 1,234,567 gives
// 1.23m, while 123,456,789 has one decimal less and gives 123.5m. Negative numbers fail every test
// and are written in full.
std::string ToKFormat(std::int64_t number) {
    const auto value = static_cast<float>(number);
    if (number > 999'999'999) return base::Format("{0:0.##}b", value / 1e9f);
    if (number > 99'999'999) return base::Format("{0:0.#}m", value / 1e6f);
    if (number > 999'999) return base::Format("{0:0.##}m", value / 1e6f);
    if (number > 99'999) return base::Format("{0:0.#}k", value / 1e3f);
    if (number >= 10'000) return base::Format("{0:0.##}k", value / 1e3f);
    return std::to_string(number);
}

std::string ToFullFormat(std::int64_t number) {
    const std::string digits = std::to_string(number);
    // Skips the minus sign, so that -100000 does not get a comma straight after it.
    const std::size_t first = number < 0 ? 1 : 0;
    std::string grouped = digits.substr(0, first);
    for (std::size_t at = first; at < digits.size(); ++at) {
        // A comma goes where the digits left are a multiple of three: in 1234567, before the 2
        // with six left and before the 5 with three left. The first test keeps 123456 from
        // starting with one.
        if (at > first && (digits.size() - at) % 3 == 0) grouped += ',';
        grouped += digits[at];
    }
    return grouped;
}

// The bounds 11, 45 and 548 are where rounding first reaches two units: 10 / 7 is 1.43 but 11 / 7
// is 1.57, and 547 / 365 is just under 1.5. A plural therefore never stands beside a 1. Zero and
// negative days read as one day.
std::string ToDaysFormat(int days, bool shaped) {
    const auto in = [days](float unit) { return RoundToInt(static_cast<float>(days) / unit); };
    if (days < 2) return CountOf(1, "Unit-Day", shaped);
    if (days < 7) return CountOf(days, "Unit-Days", shaped);
    if (days < 11) return CountOf(1, "Unit-Week", shaped);
    if (days < 30) return CountOf(in(7), "Unit-Weeks", shaped);
    if (days < 45) return CountOf(1, "Unit-Month", shaped);
    if (days < 365) return CountOf(in(30), "Unit-Months", shaped);
    if (days < 548) return CountOf(1, "Unit-Year", shaped);
    return CountOf(in(365), "Unit-Years", shaped);
}

std::string ToAbsoluteDays(int days) {
    if (LanguageSelector::IsLTR()) return CountOf(days, days > 1 ? "Unit-Days" : "Unit-Day");
    // Arabic counts in the plural only from 3 to 10, and is drawn with the number on the right.
    return fmt::format("{0} {1}", Translation::Get(days >= 3 && days <= 10 ? "Unit-Days" : "Unit-Day"), days);
}

std::string GetTimeLeft(JDateTime date, std::string_view format) {
    return (date - JDateTime::Now()).Format(format);
}

// Copies the pattern and swaps the letter right after a closing brace for its translation, so the
// D in "{0:D1}d" stays and only the last d changes. Other characters pass through. The result is
// itself a pattern for span.Format, so a translation must not contain braces.
std::string FormatTimeLeft(TimeSpan span, std::string_view pattern) {
    constexpr std::array<std::pair<char, std::string_view>, 4> Units{{{'d', "Unit-Days-Short"},
                                                                      {'h', "Unit-Hours-Short"},
                                                                      {'m', "Unit-Minutes-Short"},
                                                                      {'s', "Unit-Seconds-Short"}}};
    std::string localized;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        localized += pattern[at];
        if (pattern[at] != '}' || at + 1 == pattern.size()) continue;
        const auto unit =
            std::ranges::find(Units, pattern[at + 1], &std::pair<char, std::string_view>::first);
        if (unit == Units.end()) continue;
        localized += Translation::GetRaw(unit->second);
        // Steps over the letter just replaced, which would otherwise be copied as well.
        ++at;
    }
    return StringExtension::InReadingDirection(span.Format(localized));
}

// The leading unit has no padding and the later ones have two digits: 125 seconds give 2m 05s, and
// a zero span gives 0s.
std::string ToTimerString(TimeSpan span) {
    if (span.Days() > 0) return FormatTimeLeft(span, "{0:D1}d {1:D2}h {2:D2}m {3:D2}s");
    if (span.Hours() > 0) return FormatTimeLeft(span, "{1:D1}h {2:D2}m {3:D2}s");
    if (span.Minutes() > 0) return FormatTimeLeft(span, "{2:D1}m {3:D2}s");
    return FormatTimeLeft(span, "{3:D1}s");
}

std::string ToSQLGameTableName(std::string_view name) {
    return base::Sqlite::Quote(fmt::format("_{}", name));
}

// The user id in the name keeps accounts on one device apart: name Friends and id 42 give
// _Friends_42. Quoting comes last, so that the whole name is one identifier.
std::string ToSQLUserTableName(std::string_view name) {
    return base::Sqlite::Quote(fmt::format("_{}_{}", name, PelvarPlayer::UserId()));
}

void SetSliderLimit(Slider& slider, float min, float max) {
    slider.SetRange(min, max);
}

bool IsLessThan(std::string_view text, std::string_view other) {
    return Compare(text, other) < 0;
}

bool IsGreaterThan(std::string_view text, std::string_view other) {
    return Compare(text, other) > 0;
}

// Equal in the locale's order, which in some locales can hold for texts whose bytes differ.
bool IsEqualTo(std::string_view text, std::string_view other) {
    return Compare(text, other) == 0;
}

}  // namespace Pelvar::Extensions
