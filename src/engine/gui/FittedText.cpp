/*
 * Finds the largest size at which a text fits its box, trying it first as styled, then wrapped to
 * the box's width, and at last cutting it at the smallest size. Each try lays the text out afresh
 * and measures the result.
 */
#include "engine/gui/FittedText.h"

#include <algorithm>
#include <optional>

#include "base/Utf8.h"
#include "engine/text/Shaper.h"

namespace engine {
namespace {

bool Fits(const TextLayout& layout, const TextStyle& style, Vec2 box) {
    constexpr float Tolerance = 0.5f;
    // The space above the first line and below the last may stick out.
    const float height = layout.Size().y - (style.LineHeight() - style.Size);
    return (box.x <= 0 || layout.Size().x <= box.x + Tolerance) &&
           (box.y <= 0 || height <= box.y + Tolerance);
}

std::optional<TextLayout> LargestFit(std::string_view text, TextStyle style, Vec2 box, float smallest) {
    while (true) {
        const TextLayout layout(text, style);
        const bool last = style.Size <= smallest;
        // A layout that breaks a word is refused while a smaller size is left to try, and at the
        // smallest is accepted only if the style wraps.
        if (Fits(layout, style, box) && (!layout.SplitsWord() || (last && style.WrapWidth > 0)))
            return layout;
        if (last) return std::nullopt;
        // One line shrinks in proportion, so its size can be guessed.
        const bool tooWide = style.WrapWidth <= 0 && box.x > 0 && layout.Size().x > box.x;
        const float guess = tooWide ? std::floor(style.Size * box.x / layout.Size().x) : style.Size;
        // Each round goes down by at least 1 until the smallest size is reached, which ends the
        // loop.
        style.Size = std::max(smallest, std::min(guess, style.Size - 1));
    }
}

TextLayout Ellipsised(std::string_view text, TextStyle style, Vec2 box) {
    // The cut is made in the plain text, so it cannot fall inside a markup tag; rich text is then
    // switched off, or the letters would be read as markup again.
    const std::u32string letters = base::ToCodePoints(TextLayout(text, style).PlainText());
    // Shaped right-to-left text begins at its far end.
    const bool backwards = !style.LogicalOrder && std::ranges::any_of(letters, Shaper::IsRightToLeft);
    style.RichText = false;
    const auto keeping = [&](std::size_t count) {
        const auto kept =
            backwards ? U"…" + letters.substr(letters.size() - count) : letters.substr(0, count) + U"…";
        return TextLayout(base::ToUtf8(kept), style);
    };
    std::size_t fitting = 0;
    // Halves the gap between a count that fits and one that does not: of 10 letters it tries 5,
    // then 7 or 2. A count of 0 is never tested, so the ellipsis alone is the least that is
    // returned.
    for (std::size_t tooMany = letters.size(); fitting + 1 < tooMany;) {
        const std::size_t middle = (fitting + tooMany) / 2;
        (Fits(keeping(middle), style, box) ? fitting : tooMany) = middle;
    }
    return keeping(fitting);
}

}  // namespace

FittedText FittedText::Fit(std::string_view text, TextStyle style, Vec2 box, float smallestSize) {
    if (text.empty()) return {TextLayout(text, style)};
    if (const auto layout = LargestFit(text, style, box, smallestSize)) return {*layout};
    if (style.WrapWidth <= 0 && box.x > 0) {
        TextStyle wrapped = style;
        wrapped.WrapWidth = box.x;
        const auto layout = LargestFit(text, wrapped, box, smallestSize);
        // Wrapping was not asked for here, so it is taken only if it leaves the words whole.
        if (layout && !layout->SplitsWord()) return {*layout};
    }
    style.Size = smallestSize;
    // A box lower than one line still shows that line.
    if (box.y > 0) box.y = std::max(box.y, smallestSize);
    const TextLayout whole(text, style);
    return {Fits(whole, style, box) ? whole : Ellipsised(text, style, box), true};
}

}  // namespace engine
