/*
 * Prepares text for drawing, mainly Arabic. The shaping functions pass the text through the
 * engine's shaper and then fold isolated letter forms back to base letters, differing in how they
 * treat digits and direction. `IsolateValues` works earlier, on the pattern before its values are
 * filled in, and `InReadingDirection` only adds a mark to text that is still unshaped.
 */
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
// 26 letters, so `Letters[26]`, 0xFED1, is the first of the second run and folds to U+0641.
constexpr char32_t FirstRunLength = 0x063A - 0x0621 + 1;

// The place in `Letters` gives the base letter: 0xFE81 is at index 1 and becomes U+0622. Anything
// not listed, joined forms included, passes through unchanged, so the order of the table must not
// be disturbed.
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

std::string FixFilledText(std::string_view text) {
    return FixLetters(engine::Shaper::Shape(text, engine::DigitMode::AsWritten));
}

// A pattern without right-to-left characters comes back unchanged. Otherwise "{0}" gains an
// isolate mark on either side, while an escaped "{{0}}" stays as it is.
std::string IsolateValues(std::string_view pattern) {
    constexpr std::string_view Isolate = "\u2068";
    constexpr std::string_view EndOfIsolate = "\u2069";
    if (!std::ranges::any_of(base::ToCodePoints(pattern), engine::Shaper::IsRightToLeft))
        return std::string(pattern);
    std::string isolated;
    // Walking bytes is enough, as braces and digits are ASCII and never occur inside a longer
    // UTF-8 sequence.
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        if (pattern.substr(at, 2) == "{{") {
            // Both braces are consumed together, or the second would be taken for the start of a
            // placeholder.
            isolated += "{{";
            ++at;
            continue;
        }
        const std::size_t end = pattern.find('}', at);
        const bool isPlaceholder = pattern[at] == '{' && end != pattern.npos && at + 1 < pattern.size() &&
                                   pattern[at + 1] >= '0' && pattern[at + 1] <= '9';
        if (!isPlaceholder) {
            isolated += pattern[at];
            continue;
        }
        isolated +=
            std::string(Isolate) + std::string(pattern.substr(at, end + 1 - at)) + std::string(EndOfIsolate);
        // The loop's own step then moves past the closing brace.
        at = end;
    }
    return isolated;
}

std::string FixWrittenText(std::string_view text) {
    std::string fixed;
    // With `<=`, a text that ends in a line break gets a last, empty paragraph, so "a\n" keeps its
    // break. `from` is then 2, the size of the text, and the next step takes it to 3 and ends the
    // loop.
    for (std::size_t from = 0; from <= text.size();) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        const std::string_view paragraph = text.substr(from, end - from);
        if (from > 0) fixed += '\n';
        fixed += engine::Shaper::Shape(paragraph, engine::DigitMode::AsWritten,
                                       !engine::Shaper::StartsRightToLeft(paragraph));
        from = end + 1;
    }
    // Folding looks at single characters, so one pass over the joined paragraphs will do.
    return FixLetters(fixed);
}

std::string InReadingDirection(std::string_view text) {
    constexpr std::string_view RightToLeftMark = "\u200F";
    // An empty text stays empty and does not become a lone mark.
    if (LanguageSelector::IsLTR() || text.empty()) return std::string(text);
    return std::string(RightToLeftMark) + std::string(text);
}

}  // namespace Pelvar::StringExtension
