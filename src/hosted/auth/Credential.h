#pragma once

#include <string>

#include "protocol/Accounts.h"

namespace hosted {

/// Proof of an identity, to sign in with or to link.
struct Credential {
    /// `protocol::EmailProvider`, or a sign-in provider's id.
    std::string ProviderId;
    /// The password, or the provider's token or authorisation code (`protocol::MakeTestProviderToken`).
    std::string Secret;
    std::string Email;

    static Credential FromEmail(std::string email, std::string password) {
        return {std::string(protocol::EmailProvider), std::move(password), std::move(email)};
    }
    static Credential FromProvider(std::string providerId, std::string token) {
        return {std::move(providerId), std::move(token)};
    }
};

}  // namespace hosted
