/*
 * Puts OpenSSL's digests, key derivation, Base64 and AES behind functions that take and return
 * strings of bytes. Base64 decoding and AES answer unusable input with nothing, while a failed key
 * derivation throws. The functions share no state, so calls do not depend on each other.
 */
#include "base/Cipher.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace base {
namespace {

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* Buffer(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

// OpenSSL takes these lengths as int, so a text must be shorter than 2 GiB.
int Length(std::string_view text) {
    return static_cast<int>(text.size());
}

std::optional<std::string> AesCbc(bool encrypt, std::string_view key, std::string_view vector,
                                  std::string_view input) {
    // OpenSSL gets the key and vector as bare pointers and reads their full sizes, so short ones
    // must be stopped here. With padding off, only whole blocks can be processed: 32 bytes pass,
    // 33 do not.
    if (key.size() != AesKeySize || vector.size() != AesBlockSize || input.size() % AesBlockSize != 0)
        return std::nullopt;
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    // One block of room to spare, which OpenSSL asks for in the output of an update.
    std::string output(input.size() + AesBlockSize, '\0');
    int written = 0;
    // Padding is switched off once the cipher is set and before any data. With it on, decryption
    // would hold back the last block for a final call; without it the update delivers every block,
    // so no final call follows.
    if (!context ||
        !EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, Bytes(key), Bytes(vector), encrypt) ||
        !EVP_CIPHER_CTX_set_padding(context.get(), 0) ||
        !EVP_CipherUpdate(context.get(), Buffer(output), &written, Bytes(input), Length(input))) {
        return std::nullopt;
    }
    output.resize(written);
    return output;
}

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
    // Two digits for each byte, with a leading zero where needed, so the result is always 64
    // characters.
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::string HmacSha256Hex(std::string_view key, std::string_view bytes) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), Length(key), Bytes(bytes), bytes.size(), digest.data(), &length);
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::string ToBase64(std::string_view bytes) {
    // Each started group of three bytes becomes four characters, and the encoder adds a
    // terminating zero. Four bytes need 8 + 1 places; the resize then drops the zero.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Buffer(text), Bytes(bytes), Length(bytes)));
    return text;
}

// Accepts only the exact text that ToBase64 would give. TQ== decodes to three bytes, two of which
// stand for padding, and leaves the single byte M.
std::optional<std::string> FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string bytes(text.size() / 4 * 3, '\0');
    if (EVP_DecodeBlock(Buffer(bytes), Bytes(text), Length(text)) != Length(bytes)) return std::nullopt;
    // The library counts the padding as bytes, and accepts it anywhere.
    bytes.resize(bytes.size() - text.ends_with('=') - text.ends_with("=="));
    // Encoding again catches misplaced padding and stray bits in the last character: TR== would
    // also decode to M, but encodes back as TQ==, so it is refused.
    if (ToBase64(bytes) != text) return std::nullopt;
    return bytes;
}

std::string Pbkdf2Sha1(std::string_view passPhrase, std::string_view salt, int iterations,
                       std::size_t length) {
    std::string key(length, '\0');
    // Throws on failure, because the buffer would otherwise pass for a key. The result is raw
    // bytes, not hexadecimal.
    if (!PKCS5_PBKDF2_HMAC_SHA1(passPhrase.data(), Length(passPhrase), Bytes(salt), Length(salt), iterations,
                                Length(key), Buffer(key))) {
        throw std::runtime_error("The key could not be derived");
    }
    return key;
}

std::optional<std::string> AesCbcEncrypt(std::string_view key, std::string_view vector,
                                         std::string_view input) {
    return AesCbc(true, key, vector, input);
}

std::optional<std::string> AesCbcDecrypt(std::string_view key, std::string_view vector,
                                         std::string_view input) {
    return AesCbc(false, key, vector, input);
}

}  // namespace base
