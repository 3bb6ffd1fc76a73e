#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Bytes travel in strings.
namespace base {

constexpr std::size_t AesBlockSize = 16;
constexpr std::size_t AesKeySize = 32;

/// The standard alphabet, with padding.
std::string ToBase64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view text);

/// SHA-256, in lower-case hexadecimal.
std::string Sha256Hex(std::string_view bytes);
/// HMAC-SHA256, in lower-case hexadecimal.
std::string HmacSha256Hex(std::string_view key, std::string_view bytes);

std::string Pbkdf2Sha1(std::string_view passPhrase, std::string_view salt, int iterations,
                       std::size_t length);

/// AES-256 in CBC mode, without padding. Nothing unless the key and the vector have their sizes and the input
/// is whole blocks.
std::optional<std::string> AesCbcEncrypt(std::string_view key, std::string_view vector,
                                         std::string_view input);
std::optional<std::string> AesCbcDecrypt(std::string_view key, std::string_view vector,
                                         std::string_view input);

}  // namespace base
