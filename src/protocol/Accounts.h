#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Json.h"

/// Sign-in: form posts to `AuthPath` followed by an action's name, answered with a `SignInReply`.
namespace protocol {

constexpr std::string_view AuthPath = "/auth/";
/// Trades a device's key for a new token: a signed-in player's sign-in, which the server answers however
/// busy.
constexpr std::string_view RefreshAction = "refresh";
/// The provider id of an identity that is an e-mail address with a password.
constexpr std::string_view EmailProvider = "password";

/// One way of signing in to an account.
struct Identity {
    std::string ProviderId;
    std::string ProviderUserId;
    std::string Email;
    std::string DisplayName;
    std::string PhotoUrl;

    JSON_FIELDS(ProviderId, ProviderUserId, Email, DisplayName, PhotoUrl)
};

struct User {
    std::string UserId;
    std::string DisplayName;
    std::vector<Identity> Identities;

    bool IsAnonymous() const { return Identities.empty(); }

    JSON_FIELDS(UserId, DisplayName, Identities)
};

struct SignInReply {
    User Account;
    /// The long-lived secret that keeps this device signed in. Sent only when it is made.
    std::string DeviceKey;
    /// The short-lived secret that functions and files take.
    std::string Token;
    int TokenSeconds = 0;

    JSON_FIELDS(Account, DeviceKey, Token, TokenSeconds)
};

/// A provider's token as the test consent sheet makes it. Only a sandbox server accepts one.
std::string MakeTestProviderToken(const Identity& identity);
std::optional<Identity> ReadTestProviderToken(std::string_view token);

}  // namespace protocol
