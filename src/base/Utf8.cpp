/*
 * Decodes, checks, measures and folds UTF-8 text with the help of glib. DecodeFirst reads one
 * character and turns a byte that starts no valid one into U+FFFD. Most functions go through
 * ToCodePoints, work on whole code points and encode the result again, so what they return is
 * valid UTF-8 even if the input was not. Utf16Prefix, Split and ReplaceAll instead cut the
 * original bytes and leave invalid ones as they are.
 */
#include "base/Utf8.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

namespace base {
namespace {

constexpr char32_t Replacement = 0xFFFD;

struct Decoded {
    char32_t CodePoint;
    // How far to move on in the text: 1 for an invalid byte, though its replacement takes three
    // bytes to encode.
    std::size_t Bytes;
};

// The text must not be empty. Invalid input is passed one byte at a time, so a three-byte
// character cut to E2 82 gives two replacements.
Decoded DecodeFirst(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    if (lead < 0x80) return {lead, 1};
    const gunichar codePoint = g_utf8_get_char_validated(text.data(), static_cast<gssize>(text.size()));
    // glib reports invalid and incomplete sequences as values beyond the last code point, which
    // fail this check.
    if (!g_unichar_validate(codePoint)) return {Replacement, 1};
    return {codePoint, static_cast<std::size_t>(g_unichar_to_utf8(codePoint, nullptr))};
}

int UnitsOf(char32_t codePoint) {
    // Code points above U+FFFF take a surrogate pair in UTF-16.
    return codePoint > 0xFFFF ? 2 : 1;
}

std::string Map(std::string_view text, gunichar (*convert)(gunichar)) {
    std::u32string codePoints = ToCodePoints(text);
    // One code point becomes exactly one, so a letter whose capital is two letters, such as the
    // German sharp s, stays as it is.
    std::ranges::transform(codePoints, codePoints.begin(), convert);
    return ToUtf8(codePoints);
}

/// Draws nothing and takes no room: soft hyphens, joiners, marks of direction, variation selectors, tags and
/// the fillers that stand for a missing letter, and the braille blank.
bool IsIgnorable(char32_t c) {
    constexpr std::array<std::pair<char32_t, char32_t>, 18> ranges{{
        {0x00AD, 0x00AD},
        {0x034F, 0x034F},
        {0x061C, 0x061C},
        {0x115F, 0x1160},
        {0x17B4, 0x17B5},
        {0x180B, 0x180F},
        {0x200B, 0x200F},
        {0x202A, 0x202E},
        {0x2060, 0x206F},
        {0x3164, 0x3164},
        {0xFE00, 0xFE0F},
        {0xFEFF, 0xFEFF},
        {0xFFA0, 0xFFA0},
        {0xFFF0, 0xFFF8},
        {0x1BCA0, 0x1BCA3},
        {0x1D173, 0x1D17A},
        {0xE0000, 0xE0FFF},
        {0x2800, 0x2800},
    }};
    // Both ends of a range belong to it. The scan is linear, so the ranges need no order, unlike
    // the table below.
    return std::ranges::any_of(ranges,
                               [c](const auto& range) { return c >= range.first && c <= range.second; });
}

/// The Latin letter that a Cyrillic, Greek or other Latin one draws as, or the letter itself.
char32_t LatinLookAlike(char32_t c) {
    // Ordered by the first.
    static constexpr std::pair<char32_t, char> table[]{
        {0x0131, 'i'}, {0x0251, 'a'}, {0x0261, 'g'}, {0x0269, 'i'}, {0x0391, 'A'}, {0x0392, 'B'},
        {0x0395, 'E'}, {0x0396, 'Z'}, {0x0397, 'H'}, {0x0399, 'I'}, {0x039A, 'K'}, {0x039C, 'M'},
        {0x039D, 'N'}, {0x039F, 'O'}, {0x03A1, 'P'}, {0x03A4, 'T'}, {0x03A5, 'Y'}, {0x03A7, 'X'},
        {0x03B1, 'a'}, {0x03B9, 'i'}, {0x03BA, 'k'}, {0x03BD, 'v'}, {0x03BF, 'o'}, {0x03C1, 'p'},
        {0x03C5, 'u'}, {0x03C7, 'x'}, {0x03F2, 'c'}, {0x03F3, 'j'}, {0x0401, 'E'}, {0x0405, 'S'},
        {0x0406, 'I'}, {0x0407, 'I'}, {0x0408, 'J'}, {0x0410, 'A'}, {0x0412, 'B'}, {0x0415, 'E'},
        {0x041A, 'K'}, {0x041C, 'M'}, {0x041D, 'H'}, {0x041E, 'O'}, {0x0420, 'P'}, {0x0421, 'C'},
        {0x0422, 'T'}, {0x0423, 'Y'}, {0x0425, 'X'}, {0x0430, 'a'}, {0x0435, 'e'}, {0x043E, 'o'},
        {0x0440, 'p'}, {0x0441, 'c'}, {0x0443, 'y'}, {0x0445, 'x'}, {0x0451, 'e'}, {0x0455, 's'},
        {0x0456, 'i'}, {0x0457, 'i'}, {0x0458, 'j'}, {0x04AE, 'Y'}, {0x04AF, 'y'}, {0x04BA, 'H'},
        {0x04BB, 'h'}, {0x04C0, 'I'}, {0x04CF, 'l'}, {0x0501, 'd'}, {0x051A, 'Q'}, {0x051B, 'q'},
        {0x051C, 'W'}, {0x051D, 'w'},
    };
    // The binary search gives the first entry not below c, which need not be c: 0x0432 lands on
    // 0x0435 and is returned unchanged. An entry out of order could be missed.
    const auto found = std::ranges::lower_bound(table, c, {}, &std::pair<char32_t, char>::first);
    return found != std::end(table) && found->first == c ? char32_t(found->second) : c;
}

/// Takes over a text that glib allocated.
std::string Adopt(gchar* text) {
    const std::unique_ptr<gchar, decltype(&g_free)> owned(text, g_free);
    // glib returns null for a text it cannot process, which becomes an empty one here.
    return owned ? std::string(owned.get()) : std::string();
}

}  // namespace

/// As `SanitizeUtf8(text) == text`, a character at a time and without copying: names and paths are checked at
/// every read.
bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        const auto [codePoint, bytes] = DecodeFirst(text);
        if (codePoint >= 0x80) {
            char encoded[6];
            const int count =
                g_unichar_to_utf8(g_unichar_validate(codePoint) ? codePoint : Replacement, encoded);
            // An invalid byte was decoded as U+FFFD, whose three bytes differ from that single
            // one. A U+FFFD really in the text matches its own bytes and passes.
            if (text.substr(0, bytes) != std::string_view(encoded, static_cast<std::size_t>(count)))
                return false;
        }
        text.remove_prefix(bytes);
    }
    return true;
}

std::string SanitizeUtf8(std::string_view text) {
    // The text may grow: "a", a stray FF byte and "b" are three bytes and become five.
    return ToUtf8(ToCodePoints(text));
}

std::u32string ToCodePoints(std::string_view text) {
    std::u32string codePoints;
    while (!text.empty()) {
        const auto [codePoint, bytes] = DecodeFirst(text);
        codePoints += codePoint;
        text.remove_prefix(bytes);
    }
    return codePoints;
}

std::string ToUtf8(char32_t codePoint) {
    // g_unichar_to_utf8 may write up to six bytes.
    char bytes[6];
    const int count = g_unichar_to_utf8(g_unichar_validate(codePoint) ? codePoint : Replacement, bytes);
    return {bytes, static_cast<std::size_t>(count)};
}

std::string ToUtf8(std::u32string_view codePoints) {
    std::string text;
    for (const char32_t codePoint : codePoints) text += ToUtf8(codePoint);
    return text;
}

int Utf16Length(std::string_view text) {
    int units = 0;
    for (const char32_t codePoint : ToCodePoints(text)) units += UnitsOf(codePoint);
    return units;
}

std::string Utf16Prefix(std::string_view text, int units) {
    std::size_t end = 0;
    while (end < text.size()) {
        const auto [codePoint, bytes] = DecodeFirst(text.substr(end));
        units -= UnitsOf(codePoint);
        // A character that does not fit whole is left out. Of "a", an emoji and "b", 2 units keep
        // just the "a", as the emoji needs two, and 3 units keep both. A negative limit gives an
        // empty text.
        if (units < 0) break;
        end += bytes;
    }
    return std::string(text.substr(0, end));
}

std::string ToLower(std::string_view text) {
    return Map(text, g_unichar_tolower);
}

std::string ToUpper(std::string_view text) {
    return Map(text, g_unichar_toupper);
}

std::string Trim(std::string_view text) {
    const std::u32string codePoints = ToCodePoints(text);
    std::u32string_view rest = codePoints;
    while (!rest.empty() && g_unichar_isspace(rest.front())) rest.remove_prefix(1);
    while (!rest.empty() && g_unichar_isspace(rest.back())) rest.remove_suffix(1);
    return ToUtf8(rest);
}

bool IsUndrawable(char32_t codePoint) {
    // Control characters, tab and line feed among them, and the marks that embed, override or
    // isolate a direction of writing.
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F) ||
           (codePoint >= 0x202A && codePoint <= 0x202E) || (codePoint >= 0x2066 && codePoint <= 0x2069);
}

bool HasUndrawable(std::string_view text) {
    return std::ranges::any_of(ToCodePoints(text), IsUndrawable);
}

std::string WithoutUndrawable(std::string_view text) {
    std::u32string codePoints = ToCodePoints(text);
    std::erase_if(codePoints, IsUndrawable);
    return ToUtf8(codePoints);
}

bool IsBlank(std::string_view text) {
    // An empty text counts as blank.
    return std::ranges::all_of(ToCodePoints(text), [](char32_t c) {
        return IsUndrawable(c) || IsIgnorable(c) || g_unichar_isspace(c) || g_unichar_iszerowidth(c);
    });
}

std::string LookAlikeKey(std::string_view text) {
    // glib normalizes only valid UTF-8; without this step any text with a bad byte would get the
    // empty key.
    const std::string valid = SanitizeUtf8(text);
    std::u32string codePoints =
        ToCodePoints(Adopt(g_utf8_normalize(valid.data(), gssize(valid.size()), G_NORMALIZE_NFKC)));
    std::erase_if(codePoints, [](char32_t c) { return IsIgnorable(c) || IsUndrawable(c); });
    // This comes after NFKC, which turns variants such as full-width letters into plain ones, and
    // before the case folding, because capitals can look Latin where their small letters do not:
    // Cyrillic 0x0412 becomes "B" and then "b", but folded first it would be 0x0432, which the
    // table lacks.
    std::ranges::transform(codePoints, codePoints.begin(), LatinLookAlike);
    const std::string latin = ToUtf8(codePoints);
    return Adopt(g_utf8_casefold(latin.data(), gssize(latin.size())));
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> fields;
    while (true) {
        const std::size_t end = text.find(separator);
        // There is always at least one field, and empty ones are kept: "a,,b," gives "a", "", "b"
        // and "".
        fields.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) return fields;
        text.remove_prefix(end + 1);
    }
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty text to replace would be found at the start for ever, so the input is returned
    // unchanged.
    while (!from.empty()) {
        const std::size_t at = text.find(from);
        if (at == std::string_view::npos) break;
        result.append(text.substr(0, at)).append(to);
        // The search goes on behind the match and does not look at what was put in: "aaa" with
        // "aa" replaced by "a" gives "aa".
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

}  // namespace base
