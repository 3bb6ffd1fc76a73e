#pragma once

#include <string>
#include <string_view>

namespace Pelvar::StringExtension {

/// Folds the isolated forms that the shaper writes back to the base letters.
std::string FixLetters(std::string_view text);
/// Makes any text ready for `Label::SetText`: joins Arabic letters and puts them in drawing order. Apply it
/// once only.
std::string FixRtlLetters(std::string_view text);
/// For `Label::SetUnshapedText`: in a right-to-left language, marks the text as read from the right, which a
/// text that begins with a number does not otherwise say. Its digits stay Latin, as the game's other numbers.
std::string InReadingDirection(std::string_view text);

}  // namespace Pelvar::StringExtension
