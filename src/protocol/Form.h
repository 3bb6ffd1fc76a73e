#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace protocol {

/// Name and value pairs in order. A name may repeat.
using FormFields = std::vector<std::pair<std::string, std::string>>;

/// As "application/x-www-form-urlencoded".
std::string EncodeForm(const FormFields& fields);
/// Nothing for a broken escape or for text that is not UTF-8.
std::optional<FormFields> DecodeForm(std::string_view body);

/// Escapes everything but letters, digits, "-._~" and the characters of `keep`.
std::string PercentEncode(std::string_view text, std::string_view keep = {});
std::optional<std::string> PercentDecode(std::string_view text);

}  // namespace protocol
