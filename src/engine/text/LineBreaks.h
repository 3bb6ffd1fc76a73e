#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace engine {

/// Bytes of a text, up to but not including `To`.
struct TextRange {
    int From = 0;
    int To = 0;
};

/// Where each visible character begins, and then the text's length. A letter with its marks, a Hindi
/// syllable and an emoji sequence are one character each.
std::vector<int> CharacterBoundaries(std::string_view text);

/// The parts between line breaks; at least one.
std::vector<TextRange> Paragraphs(std::string_view text);

struct WrappedLines {
    std::vector<TextRange> Lines;
    bool SplitsWord = false;
};

/// Breaks a paragraph at spaces, which are dropped there, and inside a word only if it does not fit by
/// itself. `fromEnd` fills the first line from the paragraph's end, for right-to-left text in drawing order.
WrappedLines Wrap(std::string_view text, TextRange paragraph, bool fromEnd,
                  const std::function<bool(TextRange)>& fits);

}  // namespace engine
