/*
 * Finds the places where a text may be cut and fills lines with as much as a caller's test
 * accepts. Wrapping first splits a paragraph into visible characters, then works with their
 * indices, and turns these back into byte ranges of the whole text. It knows nothing of fonts or
 * widths: the `fits` callback decides, and may be called many times for each line.
 */
#include "engine/text/LineBreaks.h"

#include <pango/pango.h>

#include <algorithm>

namespace engine {

std::vector<int> CharacterBoundaries(std::string_view text) {
    if (text.empty()) return {0};
    const int length = static_cast<int>(text.size());
    // Pango describes the positions between characters, so there is one more than there are
    // characters.
    std::vector<PangoLogAttr> attributes(g_utf8_strlen(text.data(), length) + 1);
    pango_get_log_attrs(text.data(), length, -1, pango_language_from_string("en"), attributes.data(),
                        static_cast<int>(attributes.size()));
    std::vector<int> boundaries;
    const char* at = text.data();
    // Stops before the end position, which is added below. An "e" with a separate two-byte accent,
    // followed by "a", gives 0, 3, 4.
    for (std::size_t i = 0; i + 1 < attributes.size(); ++i, at = g_utf8_next_char(at)) {
        if (i == 0 || attributes[i].is_cursor_position)
            boundaries.push_back(static_cast<int>(at - text.data()));
    }
    boundaries.push_back(length);
    return boundaries;
}

// Each line break opens an empty range just after itself, so "ab\n\nc" gives 0-2, 3-3 and 4-5, and
// blank lines survive.
std::vector<TextRange> Paragraphs(std::string_view text) {
    std::vector<TextRange> paragraphs{{}};
    for (int i = 0; i < std::ssize(text); ++i) {
        if (text[i] == '\n') {
            paragraphs.push_back({i + 1, i + 1});
        } else {
            paragraphs.back().To = i + 1;
        }
    }
    return paragraphs;
}

WrappedLines Wrap(std::string_view text, TextRange paragraph, bool fromEnd,
                  const std::function<bool(TextRange)>& fits) {
    if (paragraph.From == paragraph.To || fits(paragraph)) return {{paragraph}};

    // Characters are counted in the order in which they fill the lines.
    std::vector<int> edges = CharacterBoundaries(text.substr(paragraph.From, paragraph.To - paragraph.From));
    if (fromEnd) std::ranges::reverse(edges);
    const int count = static_cast<int>(edges.size()) - 1;
    const auto range = [&](int first, int last) {
        // Reversed edges run downwards, so the two ends are put in order. For a two-letter
        // paragraph at byte 10 taken from its end, character 0 is bytes 11 to 12.
        const auto [from, to] = std::minmax(edges[first], edges[last]);
        return TextRange{paragraph.From + from, paragraph.From + to};
    };
    const auto isSpace = [&](int character) { return text[range(character, character + 1).From] == ' '; };

    // Taken from its end, a Latin phrase would be read last word first if it were split.
    const auto isInPhrase = [&](int space) {
        const auto isLatin = [&](int character) {
            return g_ascii_isalnum(text[range(character, character + 1).From]);
        };
        return fromEnd && space + 1 < count && isLatin(space - 1) && isLatin(space + 1);
    };
    // Steps back to a space that may be broken at, then over any spaces before it; returns `start`
    // if there is none. `end` must be below `count`, as the character there is read.
    const auto lastSpace = [&](int start, int end, bool keepPhrases) {
        while (end > start && (!isSpace(end) || (keepPhrases && isInPhrase(end)))) --end;
        while (end > start && isSpace(end - 1)) --end;
        return end;
    };

    WrappedLines result;
    for (int start = 0; start < count;) {
        // The longest line that fits, and never an empty one: in growing strides, then by halves.
        int end = start + 1;
        // Relies on a longer range never fitting where a shorter one did not. If 40 of 100
        // characters fit, 17 passes and 49 fails, then 33, 37, 39 and 40 pass.
        int stride = 16;
        while (end + stride <= count && fits(range(start, end + stride)))
            end += std::exchange(stride, stride * 2);
        for (stride /= 2; stride > 0; stride /= 2) {
            if (end + stride <= count && fits(range(start, end + stride))) end += stride;
        }

        if (end < count) {
            int space = lastSpace(start, end, true);
            // Splitting a phrase is still better than splitting a word.
            if (space == start) space = lastSpace(start, end, false);
            if (space > start) {
                end = space;
            } else {
                result.SplitsWord = true;
            }
        }
        result.Lines.push_back(range(start, end));
        // Spaces at the break belong to neither line, and those at the very end make no line of
        // their own.
        for (start = end; start < count && isSpace(start);) ++start;
    }
    return result;
}

}  // namespace engine
