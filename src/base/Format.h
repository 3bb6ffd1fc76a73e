#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace base {

/// One value for a pattern that is only known at run time.
struct FormatArgument {
    FormatArgument(std::integral auto number) : Value(static_cast<std::int64_t>(number)) {}
    FormatArgument(float number);
    FormatArgument(double number) : Value(number) {}
    FormatArgument(std::string_view text) : Value(std::string(text)) {}
    FormatArgument(std::string text) : Value(std::move(text)) {}
    FormatArgument(const char* text) : Value(std::string(text)) {}

    std::variant<std::int64_t, double, std::string> Value;
};

std::string FormatList(std::string_view pattern, std::initializer_list<FormatArgument> arguments);

/// Fills a translated pattern: "{0}", "{1:D2}", "{0:N0}", "{0:F1}", "{0:0.##}", "{0:#,0}"; "{{" is a brace.
/// Halves round away from zero. A placeholder that is malformed or has no argument stays as written.
template <class... Arguments>
std::string Format(std::string_view pattern, const Arguments&... arguments) {
    return FormatList(pattern, {FormatArgument(arguments)...});
}

/// The whole text as a number, or nothing.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
/// For a number that a person wrote: white space around it and a plus sign are allowed too.
std::optional<int> ParseLooseInt(std::string_view text);

}  // namespace base
