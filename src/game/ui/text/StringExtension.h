#pragma once

#include <string>
#include <string_view>

namespace Pelvar::StringExtension {

/// Folds the isolated forms that the shaper writes back to the base letters.
std::string FixLetters(std::string_view text);
/// Makes any text ready for `Label::SetText`: joins Arabic letters and puts them in drawing order. Apply it
/// once only.
std::string FixRtlLetters(std::string_view text);
/// The same, with the digits left Latin as the game's other numbers are, also after Arabic words.
std::string FixRtlLettersKeepingDigits(std::string_view text);

}  // namespace Pelvar::StringExtension
