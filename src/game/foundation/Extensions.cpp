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
#include "game/ui/text/Translation.h"

namespace Pelvar::Extensions {
namespace {

std::string CountOf(int count, std::string_view unitKey, bool shaped = true) {
    return fmt::format("{0} {1}", count, shaped ? Translation::Get(unitKey) : Translation::GetRaw(unitKey));
}

int Compare(std::string_view text, std::string_view other) {
    return std::strcoll(std::string(text).c_str(), std::string(other).c_str());
}

}  // namespace

std::string ToKFormat(std::int64_t number) {
    const auto value = static_cast<float>(number);
    if (number > 999'999'999) return base::Format("{0:0.##}b", value / 1e9f);
    if (number > 99'999'999) return base::Format("{0:0.#}m", value / 1e6f);
    if (number > 999'999) return base::Format("{0:0.##}m", value / 1e6f);
    if (number > 99'999) return base::Format("{0:0.#}k", value / 1e3f);
    if (number >= 10'000) return base::Format("{0:0.##}k", value / 1e3f);
    return std::to_string(number);
}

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

std::string ToTimerString(TimeSpan span) {
    const std::array<std::pair<int, const char*>, 4> parts{{{span.Days(), "Unit-Days-Short"},
                                                            {span.Hours(), "Unit-Hours-Short"},
                                                            {span.Minutes(), "Unit-Minutes-Short"},
                                                            {span.Seconds(), "Unit-Seconds-Short"}}};
    auto part = std::ranges::find_if(parts, [](const auto& entry) { return entry.first > 0; });
    if (part == parts.end()) part = parts.end() - 1;
    std::string text;
    for (auto first = part; part != parts.end(); ++part) {
        const std::string unit = Translation::GetRaw(part->second);
        text += part == first ? fmt::format("{}{}", part->first, unit)
                              : fmt::format(" {:02}{}", part->first, unit);
    }
    return text;
}

std::string ToSQLGameTableName(std::string_view name) {
    return base::Sqlite::Quote(fmt::format("_{}", name));
}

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

bool IsEqualTo(std::string_view text, std::string_view other) {
    return Compare(text, other) == 0;
}

}  // namespace Pelvar::Extensions
