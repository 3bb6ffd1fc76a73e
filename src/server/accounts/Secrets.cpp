/*
 * Draws random texts and numbers from OpenSSL's generator and hashes what must not be stored as it
 * is. A random secret gets a hash without salt, so that its row can be found by it; a password
 * gets scrypt, with the scheme and the salt kept in the result so that a check can repeat it.
 */
#include "server/accounts/Secrets.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <random>
#include <stdexcept>

#include "base/Cipher.h"

namespace server {
namespace {

using Digest = std::array<unsigned char, SHA256_DIGEST_LENGTH>;

// Must agree with the costs in `Scrypt`. After a change, hashes with the old text match no
// password.
constexpr std::string_view PasswordScheme = "scrypt-15-8-1$";
constexpr std::size_t SaltLength = 22;

// The shape that the standard distributions ask of a generator.
struct SecureRandom {
    using result_type = std::uint32_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }

    result_type operator()() const {
        result_type value = 0;
        if (RAND_bytes(reinterpret_cast<unsigned char*>(&value), sizeof value) != 1) {
            throw std::runtime_error("No random numbers are available.");
        }
        return value;
    }
};

std::string Hex(const Digest& digest) {
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::string Scrypt(std::string_view password, std::string_view salt) {
    Digest key{};
    // The last number is a ceiling on memory: these costs take about 128 * 8 * 32768 bytes, 32
    // MiB, and the call fails if they outgrow the 64.
    if (EVP_PBE_scrypt(password.data(), password.size(), reinterpret_cast<const unsigned char*>(salt.data()),
                       salt.size(), 1 << 15, 8, 1, 64 << 20, key.data(), key.size()) != 1) {
        throw std::runtime_error("A password could not be hashed.");
    }
    return fmt::format("{}{}${}", PasswordScheme, salt, Hex(key));
}

}  // namespace

std::string RandomText(std::size_t length) {
    constexpr std::string_view Alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string text(length, ' ');
    for (char& c : text) c = Alphabet[RandomInteger(0, int(Alphabet.size()) - 1)];
    return text;
}

int RandomInteger(int lowest, int highest) {
    SecureRandom source;
    return std::uniform_int_distribution(lowest, highest)(source);
}

std::string HashSecret(std::string_view secret) {
    return base::Sha256Hex(secret);
}

std::string HashPassword(std::string_view password) {
    return Scrypt(password, RandomText(SaltLength));
}

bool MatchesPassword(std::string_view password, const std::string& hash) {
    // A hash of another form still costs a full scrypt, and cannot match, as the result begins
    // with the scheme.
    const std::string salt =
        hash.starts_with(PasswordScheme) ? hash.substr(PasswordScheme.size(), SaltLength) : "none";
    const std::string given = Scrypt(password, salt);
    // The sizes come first because the comparison reads `hash.size()` bytes of both.
    return given.size() == hash.size() && CRYPTO_memcmp(given.data(), hash.data(), hash.size()) == 0;
}

}  // namespace server
