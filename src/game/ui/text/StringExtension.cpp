#include "game/ui/text/StringExtension.h"

#include <algorithm>
#include <array>

#include "base/Utf8.h"
#include "engine/text/Shaper.h"
#include "game/ui/text/LanguageSelector.h"

namespace Pelvar::StringExtension {
namespace {

/// The isolated forms of the letters U+0621 to U+063A and then U+0641 to U+064A, in that order.
constexpr std::array<char32_t, 36> Letters{
    0xFE80, 0xFE81, 0xFE83, 0xFE85, 0xFE87, 0xFE89, 0xFE8D, 0xFE8F, 0xFE93, 0xFE95, 0xFE99, 0xFE9D,
    0xFEA1, 0xFEA5, 0xFEA9, 0xFEAB, 0xFEAD, 0xFEAF, 0xFEB1, 0xFEB5, 0xFEB9, 0xFEBD, 0xFEC1, 0xFEC5,
    0xFEC9, 0xFECD, 0xFED1, 0xFED5, 0xFED9, 0xFEDD, 0xFEE1, 0xFEE5, 0xFEE9, 0xFEED, 0xFEEF, 0xFEF1};
constexpr char32_t FirstRunLength = 0x063A - 0x0621 + 1;

char32_t Fold(char32_t character) {
    const auto index = static_cast<char32_t>(std::ranges::find(Letters, character) - Letters.begin());
    if (index == Letters.size()) return character;
    return index < FirstRunLength ? 0x0621 + index : 0x0641 + index - FirstRunLength;
}

}  // namespace

std::string FixLetters(std::string_view text) {
    std::u32string characters = base::ToCodePoints(text);
    std::ranges::transform(characters, characters.begin(), Fold);
    return base::ToUtf8(characters);
}

std::string FixRtlLetters(std::string_view text) {
    return text.empty() ? std::string() : FixLetters(engine::Shaper::Shape(text));
}

std::string InReadingDirection(std::string_view text) {
    constexpr std::string_view RightToLeftMark = "\u200F";
    if (LanguageSelector::IsLTR() || text.empty()) return std::string(text);
    return std::string(RightToLeftMark) + std::string(text);
}

}  // namespace Pelvar::StringExtension
