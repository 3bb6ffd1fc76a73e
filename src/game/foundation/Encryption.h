#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Keeps stored settings from being edited by hand. The key ships with the game, so this guards no secret.
namespace Pelvar::Encryption {

/// AES-256-CBC, padded with zeros, as Base64. The same text always gives the same result.
std::string Encrypt(std::string_view plainText);
/// Nothing for a text that is not Base64 of whole blocks.
std::optional<std::string> Decrypt(std::string_view encrypted);

}  // namespace Pelvar::Encryption
