#pragma once

#include <string>
#include <string_view>
#include <vector>

// Every std::string in the project holds UTF-8. Length limits count UTF-16 units, as stored names do.
namespace base {

bool IsValidUtf8(std::string_view text);
/// The text with each invalid byte replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view text);

/// Invalid bytes decode as U+FFFD.
std::u32string ToCodePoints(std::string_view text);
std::string ToUtf8(std::u32string_view codePoints);
std::string ToUtf8(char32_t codePoint);

int Utf16Length(std::string_view text);
/// The longest beginning of at most `units` UTF-16 units. Never splits a surrogate pair.
std::string Utf16Prefix(std::string_view text, int units);

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
/// Removes Unicode white space from both ends.
std::string Trim(std::string_view text);

/// A control character, or a bidi embedding, override or isolate, which turns around the text after it and
/// beyond. No text of a player's may hold one.
bool IsUndrawable(char32_t codePoint);
bool HasUndrawable(std::string_view text);
std::string WithoutUndrawable(std::string_view text);

/// Draws as nothing: only white space, zero-width and format characters, and the blank fillers. The empty
/// text is blank.
bool IsBlank(std::string_view text);
/// What a text looks like, for comparing names: in compatibility form (NFKC) and case folded, without
/// zero-width and format characters (the joiners too), and with the Cyrillic and Greek letters that draw
/// as Latin ones taken for those. Only for comparing: a name is kept as it was given.
std::string LookAlikeKey(std::string_view text);

/// Empty fields are kept, so there is always at least one.
std::vector<std::string> Split(std::string_view text, char separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace base
