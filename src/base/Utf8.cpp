#include "base/Utf8.h"

#include <glib.h>

#include <algorithm>

namespace base {
namespace {

constexpr char32_t Replacement = 0xFFFD;

struct Decoded {
    char32_t CodePoint;
    std::size_t Bytes;
};

Decoded DecodeFirst(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    if (lead < 0x80) return {lead, 1};
    const gunichar codePoint = g_utf8_get_char_validated(text.data(), static_cast<gssize>(text.size()));
    if (!g_unichar_validate(codePoint)) return {Replacement, 1};
    return {codePoint, static_cast<std::size_t>(g_unichar_to_utf8(codePoint, nullptr))};
}

int UnitsOf(char32_t codePoint) {
    return codePoint > 0xFFFF ? 2 : 1;
}

std::string Map(std::string_view text, gunichar (*convert)(gunichar)) {
    std::u32string codePoints = ToCodePoints(text);
    std::ranges::transform(codePoints, codePoints.begin(), convert);
    return ToUtf8(codePoints);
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
            if (text.substr(0, bytes) != std::string_view(encoded, static_cast<std::size_t>(count)))
                return false;
        }
        text.remove_prefix(bytes);
    }
    return true;
}

std::string SanitizeUtf8(std::string_view text) {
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

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> fields;
    while (true) {
        const std::size_t end = text.find(separator);
        fields.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) return fields;
        text.remove_prefix(end + 1);
    }
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    while (!from.empty()) {
        const std::size_t at = text.find(from);
        if (at == std::string_view::npos) break;
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

}  // namespace base
