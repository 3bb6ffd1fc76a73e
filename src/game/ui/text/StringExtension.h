#pragma once

#include <string>
#include <string_view>

namespace Pelvar::StringExtension {

/// Folds the isolated forms that the shaper writes back to the base letters.
std::string FixLetters(std::string_view text);
/// Makes any text ready for `Label::SetText`: joins Arabic letters and puts them in drawing order. Apply it
/// once only.
std::string FixRtlLetters(std::string_view text);
/// The same for a text filled in with values: their digits stay as written, Latin as the game's other
/// numbers.
std::string FixFilledText(std::string_view text);
/// Sets each "{0}" of a right-to-left pattern apart, so that what fills it keeps its own order: an id such as
/// "592-701-190" would otherwise have its groups read from the right.
std::string IsolateValues(std::string_view pattern);
/// `FixRtlLetters` for what a player wrote, which is read as it was typed: each paragraph from the side of
/// its first strong letter, whatever the language of the interface, and its digits as they were typed.
std::string FixWrittenText(std::string_view text);
/// For `Label::SetUnshapedText`: in a right-to-left language, marks the text as read from the right, which a
/// text that begins with a number does not otherwise say. Its digits stay Latin, as the game's other numbers.
std::string InReadingDirection(std::string_view text);

}  // namespace Pelvar::StringExtension
