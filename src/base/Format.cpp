/*
 * Fills numbered placeholders such as {0:n2} in a pattern, and parses numbers strictly. FormatList
 * walks the pattern and hands each placeholder to Fill, which picks the argument, writes a number
 * as plain decimal digits, and has ParseStyle and Styled shape them. A placeholder that cannot be
 * filled stays in the result as it was written. The parsers share one template that does not
 * depend on the locale.
 */
#include "base/Format.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/Utf8.h"

namespace base {
namespace {

// The number must take up the whole text: an empty text, 12a, a leading space or plus, and a value
// out of range all give nothing.
template <class T>
std::optional<T> Parse(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The picture #,##0.0# means at least one whole digit, one decimal at least and two at most, with
// groups of three.
struct NumberStyle {
    std::size_t WholeDigits = 1;
    std::size_t LeastDecimals = 0;
    std::size_t MostDecimals = 0;
    bool Grouped = false;
};

// Reads either a picture made of 0, #, comma and point, or a letter with an optional count.
std::optional<NumberStyle> ParseStyle(std::string_view style) {
    if (style.find_first_not_of("0#,.") == std::string_view::npos) {
        const std::string_view whole = style.substr(0, style.find('.'));
        // Without a point, `whole` is the entire style, and the limit keeps the start inside it.
        const std::string_view decimals = style.substr(std::min(style.size(), whole.size() + 1));
        return NumberStyle{static_cast<std::size_t>(std::ranges::count(whole, '0')),
                           static_cast<std::size_t>(std::ranges::count(decimals, '0')), decimals.size(),
                           whole.find(',') != std::string_view::npos};
    }
    // A letter alone falls back to a default below, but anything after it must be a number up to
    // 255.
    const std::optional<std::uint8_t> digits = Parse<std::uint8_t>(style.substr(1));
    if (style.size() > 1 && !digits) return std::nullopt;
    // After d the count is the least number of whole digits, so d3 shows 7 as 007; after f and n
    // it is the exact number of decimals.
    switch (std::tolower(static_cast<unsigned char>(style.front()))) {
        case 'd': return NumberStyle{.WholeDigits = digits.value_or(1)};
        case 'f': return NumberStyle{1, digits.value_or(2), digits.value_or(2), false};
        case 'n': return NumberStyle{1, digits.value_or(2), digits.value_or(2), true};
        default: return std::nullopt;
    }
}

// Works on decimal digits, so that 2.675 rounds as it reads and not as its nearest double does.
std::string Styled(std::string_view plain, const NumberStyle& style) {
    const bool negative = plain.starts_with('-');
    plain.remove_prefix(negative ? 1 : 0);
    const std::size_t point = std::min(plain.find('.'), plain.size());
    std::string fraction(plain.substr(std::min(point + 1, plain.size())));
    // Keeps one digit more than will be shown, to decide the rounding. For 2.675 with two
    // decimals, 67 is kept and the 5 raises it to 2.68. The sign is held apart, so halves round
    // away from zero.
    fraction.resize(style.MostDecimals + 1, '0');

    // The leading zero takes the last carry and so ends the loop below: 9.99 with one decimal is
    // 099, which becomes 100 and reads 10.0.
    std::string digits = "0" + std::string(plain.substr(0, point)) + fraction.substr(0, style.MostDecimals);
    if (fraction.back() >= '5') {
        auto digit = digits.rbegin();
        for (; *digit == '9'; ++digit) *digit = '0';
        ++*digit;
    }
    // Tested after rounding, so that -0.001 with two decimals shows as 0.00 without a sign.
    const bool zero = digits.find_first_not_of('0') == std::string::npos;

    std::string whole = digits.substr(0, digits.size() - style.MostDecimals);
    std::string decimals = digits.substr(whole.size());
    // Removes all the digits of a zero; the next line puts back as many as the style asks for.
    // With none required, 0.5 shows as .5.
    whole.erase(0, whole.find_first_not_of('0'));
    if (whole.size() < style.WholeDigits) whole.insert(0, style.WholeDigits - whole.size(), '0');
    // Works from the right: 1234567 becomes 1234,567 and then 1,234,567. The position is signed,
    // so short numbers end the loop instead of wrapping round.
    for (auto at = std::ssize(whole) - 3; style.Grouped && at > 0; at -= 3) whole.insert(at, ",");
    while (decimals.size() > style.LeastDecimals && decimals.back() == '0') decimals.pop_back();
    return (negative && !zero ? "-" : "") + whole + (decimals.empty() ? "" : "." + decimals);
}

// Written without an exponent, which Styled could not read. The largest double has 309 digits in
// this form, so the buffer is long enough.
std::string PlainDigits(double number) {
    char buffer[400];
    return {buffer,
            std::to_chars(std::begin(buffer), std::end(buffer), number, std::chars_format::fixed).ptr};
}

// Takes the placeholder without its braces. Nothing comes back for a bad index, one beyond the
// arguments, or an unknown style.
std::optional<std::string> Fill(std::string_view placeholder,
                                std::initializer_list<FormatArgument> arguments) {
    const std::size_t colon = std::min(placeholder.find(':'), placeholder.size());
    const auto index = Parse<std::size_t>(placeholder.substr(0, colon));
    if (!index || *index >= arguments.size()) return std::nullopt;

    const auto& value = arguments.begin()[*index].Value;
    // Text goes in as it is, and any style is ignored.
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    const auto* real = std::get_if<double>(&value);
    const std::string plain = real ? PlainDigits(*real) : std::to_string(std::get<std::int64_t>(value));
    // Infinity and NaN have no digits to style.
    if (colon + 1 >= placeholder.size() || (real && !std::isfinite(*real))) return plain;
    const auto style = ParseStyle(placeholder.substr(colon + 1));
    return style ? std::optional(Styled(plain, *style)) : std::nullopt;
}

}  // namespace

// Widened through its shortest decimal form, so that 0.1f shows as 0.1.
FormatArgument::FormatArgument(float number)
    : Value(Parse<double>(fmt::format("{}", number)).value_or(number)) {}

std::string FormatList(std::string_view pattern, std::initializer_list<FormatArgument> arguments) {
    std::string result;
    while (!pattern.empty()) {
        if (pattern.starts_with("{{") || pattern.starts_with("}}")) {
            result += pattern.front();
            pattern.remove_prefix(2);
            continue;
        }
        const std::size_t close = pattern.front() == '{' ? pattern.find('}') : std::string_view::npos;
        const auto filled =
            close == std::string_view::npos ? std::nullopt : Fill(pattern.substr(1, close - 1), arguments);
        // On failure only the brace is copied, and the scan goes on right after it, so {x} comes
        // out unchanged and a later placeholder is still filled.
        result += filled ? *filled : pattern.substr(0, 1);
        pattern.remove_prefix(filled ? close + 1 : 1);
    }
    return result;
}

std::optional<int> ParseInt(std::string_view text) {
    return Parse<int>(text);
}

// Allows space around the number and one plus before it. A plus followed by a minus is kept, so
// that +-5 is refused and not read as -5.
std::optional<int> ParseLooseInt(std::string_view text) {
    const std::string number = Trim(text);
    return ParseInt(number.starts_with('+') && !number.starts_with("+-") ? number.substr(1) : number);
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return Parse<std::int64_t>(text);
}

// The parser also reads inf and nan, which are turned away here.
std::optional<double> ParseDouble(std::string_view text) {
    const auto number = Parse<double>(text);
    return number && std::isfinite(*number) ? number : std::nullopt;
}

}  // namespace base
