/*
 * Writes an identity as a fixed prefix followed by its JSON, and reads it back, giving nothing
 * when the prefix is absent or the JSON does not parse.
 */
#include "protocol/Accounts.h"

namespace protocol {
namespace {

constexpr std::string_view TestTokenPrefix = "test:";

}  // namespace

std::string MakeTestProviderToken(const Identity& identity) {
    return std::string(TestTokenPrefix) + base::ToJson(identity);
}

std::optional<Identity> ReadTestProviderToken(std::string_view token) {
    if (!token.starts_with(TestTokenPrefix)) return std::nullopt;
    return base::FromJson<Identity>(token.substr(TestTokenPrefix.size()));
}

}  // namespace protocol
