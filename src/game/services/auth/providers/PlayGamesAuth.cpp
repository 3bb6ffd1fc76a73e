/*
 * Signs in through the games service's session and reports the outcome as one of the provider's
 * events. It keeps no account of its own: PlayerName and the inherited IsAuthenticated ask the
 * session at the time of the call.
 */
#include "game/services/auth/providers/PlayGamesAuth.h"

#include "engine/core/Log.h"
#include "game/services/manager/Later.h"

namespace Pelvar {

using Outcome = hosted::ProviderSession::Outcome;

PlayGamesAuth::PlayGamesAuth()
    : CredentialProvider({.Kind = AuthProvider::PlayGames,
                          .Session = hosted::ProviderSession(hosted::SignInProvider::GamesService),
                          .Name = "PlayGamesAuth",
                          .SecretName = "Server auth code",
                          .SignsInToLink = false}) {}

void PlayGamesAuth::StartSignIn() {
    Session().SignIn(Guard([this](Outcome outcome) { ProcessAuthentication(outcome); }));
}

std::string PlayGamesAuth::PlayerName() const {
    // Without an account the default Identity stands in, so the call stays valid while signed out.
    return Session().Account().value_or(protocol::Identity()).DisplayName;
}

void PlayGamesAuth::ProcessAuthentication(Outcome outcome) {
    // The outcome decides here, not the presence of an account.
    if (outcome == Outcome::SignedIn) {
        Trace(": " + PlayerName() + " signed in successfully.");
        return RaiseLater(UserSignInSucceeded);
    }
    const auto error = Tagged(": Failed to authenticate user.\n") +
                       (outcome == Outcome::Cancelled ? "Cancelled" : "Not available");
    Log::Error(error);
    RaiseLater(UserSignInFailed, error);
}

}  // namespace Pelvar
