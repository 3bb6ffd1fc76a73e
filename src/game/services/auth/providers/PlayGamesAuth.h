#pragma once

#include "game/services/auth/providers/CredentialProvider.h"

namespace Pelvar {

/// Signs in with the platform's games service.
class PlayGamesAuth final : public CredentialProvider {
public:
    PlayGamesAuth();

private:
    void StartSignIn() override;
    std::string PlayerName() const override;
    void ProcessAuthentication(hosted::ProviderSession::Outcome outcome);
};

}  // namespace Pelvar
