/*
 * Encrypts text with AES under a key derived from build settings, and reverses it. Both directions
 * share key and vector, so changing any of the three settings makes text stored earlier
 * unreadable.
 */
#include "game/foundation/Encryption.h"

#include "base/Cipher.h"

namespace Pelvar::Encryption {
namespace {

// Build settings; see CMakeLists.txt.
constexpr std::string_view PasswordHash = PELVAR_SETTINGS_PASS_PHRASE;
constexpr std::string_view SaltKey = PELVAR_SETTINGS_SALT;
constexpr std::string_view VIKey = PELVAR_SETTINGS_VECTOR;
static_assert(VIKey.size() == base::AesBlockSize, "PELVAR_SETTINGS_VECTOR must be 16 ASCII characters");

const std::string& Key() {
    static const std::string key = base::Pbkdf2Sha1(PasswordHash, SaltKey, 1000, base::AesKeySize);
    return key;
}

}  // namespace

std::string Encrypt(std::string_view plainText) {
    std::string padded(plainText);
    // Rounds up to whole blocks, which CBC needs: 20 bytes give (20 + 15) / 16 * 16 = 32, and 16
    // stay 16.
    padded.resize((padded.size() + base::AesBlockSize - 1) / base::AesBlockSize * base::AesBlockSize, '\0');
    return base::ToBase64(base::AesCbcEncrypt(Key(), VIKey, padded).value());
}

std::optional<std::string> Decrypt(std::string_view encrypted) {
    const auto bytes = base::FromBase64(encrypted);
    auto text = bytes ? base::AesCbcDecrypt(Key(), VIKey, *bytes) : std::nullopt;
    // Zeros that the text itself ended in go with the padding. If nothing else is left, npos + 1
    // is 0 and the whole text is erased.
    if (text) text->erase(text->find_last_not_of('\0') + 1);
    return text;
}

}  // namespace Pelvar::Encryption
