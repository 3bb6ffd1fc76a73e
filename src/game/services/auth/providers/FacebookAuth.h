#pragma once

#include "game/services/auth/providers/CredentialProvider.h"

namespace Pelvar {

/// Signs in with the social network, whose session is `FacebookManager`'s.
class FacebookAuth final : public CredentialProvider {
public:
    FacebookAuth();

    void Init() override;
    void SignOut() override;

private:
    void StartSignIn() override;
    std::string PlayerName() const override;
    std::string Email() const override;
    void ProcessAuthentication();
};

}  // namespace Pelvar
