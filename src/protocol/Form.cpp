/*
 * Converts between name and value pairs and a URL-encoded form body. Decoding splits at the
 * separators first and decodes each piece afterwards, so an encoded `&` or `=` inside a value
 * survives. One bad field rejects the whole body.
 */
#include "protocol/Form.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>

#include "base/Utf8.h"

namespace protocol {
namespace {

std::optional<std::string> DecodeField(std::string_view text) {
    // Plus signs go first, so that an encoded one is kept: `a+b%2Bc` becomes `a b+c`.
    auto decoded = PercentDecode(base::ReplaceAll(text, "+", " "));
    if (decoded && !base::IsValidUtf8(*decoded)) return std::nullopt;
    return decoded;
}

}  // namespace

std::string EncodeForm(const FormFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += PercentEncode(name) + '=' + PercentEncode(value);
    }
    return body;
}

std::optional<FormFields> DecodeForm(std::string_view body) {
    constexpr std::size_t MostFields = 64;
    FormFields fields;
    while (!body.empty()) {
        const std::string_view pair = body.substr(0, body.find('&'));
        // The last pair has no `&` after it, so the step is capped at what is left.
        body.remove_prefix(std::min(body.size(), pair.size() + 1));
        if (pair.empty()) continue;
        // Without `=` the whole pair is the name and the value is empty; `a=b=c` gives the value
        // `b=c`.
        const std::size_t nameEnd = std::min(pair.find('='), pair.size());
        auto name = DecodeField(pair.substr(0, nameEnd));
        auto value = DecodeField(pair.substr(std::min(nameEnd + 1, pair.size())));
        // 64 fields pass and a 65th fails; empty pairs are not counted.
        if (!name || !value || fields.size() == MostFields) return std::nullopt;
        fields.emplace_back(std::move(*name), std::move(*value));
    }
    return fields;
}

std::string PercentEncode(std::string_view text, std::string_view keep) {
    constexpr std::string_view Unreserved = "-._~";
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The range test comes first because isalnum may accept higher bytes in some locales. Each
        // byte of a multi-byte character is escaped, so `é` becomes `%C3%A9`.
        if ((byte < 0x80 && std::isalnum(byte)) || Unreserved.find(c) != text.npos ||
            keep.find(c) != text.npos) {
            encoded += c;
        } else {
            encoded += fmt::format("%{:02X}", byte);
        }
    }
    return encoded;
}

std::optional<std::string> PercentDecode(std::string_view text) {
    std::string decoded;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            decoded += text[at];
            continue;
        }
        if (at + 2 >= text.size()) return std::nullopt;
        unsigned char byte = 0;
        const char* digits = text.data() + at + 1;
        // Parsing stops at the first character that is not a hex digit, so `%4G` ends early and is
        // refused.
        if (std::from_chars(digits, digits + 2, byte, 16).ptr != digits + 2) return std::nullopt;
        decoded += char(byte);
        at += 2;
    }
    return decoded;
}

}  // namespace protocol
