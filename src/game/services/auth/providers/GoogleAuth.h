#pragma once

#include <optional>

#include "game/services/auth/providers/CredentialProvider.h"

namespace Pelvar {

/// Signs in with the platform's account.
class GoogleAuth final : public CredentialProvider {
public:
    /// The account signed in during this run.
    std::optional<protocol::Identity> LocalUser;

    GoogleAuth();

    bool IsAuthenticated() const override { return LocalUser.has_value(); }
    void SignOut() override;
    void Disconnect() override;

private:
    void StartSignIn() override;
    std::string PlayerName() const override { return LocalUser ? LocalUser->DisplayName : ""; }
    std::string Email() const override { return LocalUser ? LocalUser->Email : ""; }
    void ProcessAuthentication(hosted::ProviderSession::Outcome outcome);
};

}  // namespace Pelvar
