#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/store/Store.h"

namespace server {

/// The random secrets that stand for a user. All expire, and only their hashes are stored.
class Sessions {
public:
    enum class Kind { DeviceKey, Token, ResetCode, Confirmation };
    static constexpr int TokenSeconds = 3600;
    /// Why an unknown or expired secret is refused.
    static constexpr const char* NotValid = "The token is not valid, or has expired.";

    explicit Sessions(Store& store) : _store(store) {}

    /// A secret made with a `deviceKey` is revoked with it.
    std::string Issue(Kind kind, const std::string& userId, std::string_view deviceKey = {});
    std::optional<std::string> UserOf(Kind kind, std::string_view secret);
    /// Refuses an unknown or expired secret.
    std::string RequireUser(Kind kind, std::string_view secret);
    int CountOf(Kind kind, const std::string& userId);

    /// Starts the key's lifetime anew.
    void Prolong(std::string_view deviceKey);
    void Revoke(const std::string& userId, std::string_view deviceKey);
    void RevokeAll(const std::string& userId);
    void RevokeAll(const std::string& userId, Kind kind);
    void RemoveExpired();

private:
    JDateTime ExpiryOf(Kind kind) const;

    Store& _store;
};

}  // namespace server
