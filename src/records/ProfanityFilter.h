#pragma once

#include <string>
#include <string_view>

/// Finds the words of `assets/profanity/` in what players write, also when they are stretched, spaced out or
/// spelt with look-alike signs.
namespace Pelvar::ProfanityFilter {

/// In the order in which they are applied. Arabeezy is Arabic written in Latin letters and digits.
enum class List { Arabic, ArabicExact, Arabeezy, ArabeezyExact, English, Other };

bool ContainsProfanity(std::string_view text);
/// Each word becomes "@#$%". Arabic vowel marks are removed.
std::string ReplaceProfanity(std::string_view text);
/// Removes Arabic vowel marks.
std::string StripTashkeel(std::string_view text);

/// One list, on the text as it is.
bool ContainsProfanity(std::string_view text, List list);
std::string ReplaceProfanity(std::string_view text, List list);

}  // namespace Pelvar::ProfanityFilter
