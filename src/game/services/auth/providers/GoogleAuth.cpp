/*
 * Signs in through the platform account's session and keeps a copy of the account in LocalUser.
 * IsAuthenticated, PlayerName and Email read that copy, so an account the session already holds
 * does not count until a sign-in has gone through ProcessAuthentication.
 */
#include "game/services/auth/providers/GoogleAuth.h"

#include <fmt/format.h>

#include "game/services/manager/Later.h"

namespace Pelvar {

using Outcome = hosted::ProviderSession::Outcome;

GoogleAuth::GoogleAuth()
    : CredentialProvider({AuthProvider::GoogleAccount,
                          hosted::ProviderSession(hosted::SignInProvider::PlatformAccount), "GoogleAuth",
                          "User IdToken"}) {}

void GoogleAuth::SignOut() {
    LocalUser.reset();
    CredentialProvider::SignOut();
}

void GoogleAuth::Disconnect() {
    Trace("::Disconnect().");
    Session().SignOut();
}

void GoogleAuth::StartSignIn() {
    Session().SignIn(Guard([this](Outcome outcome) { ProcessAuthentication(outcome); }));
}

void GoogleAuth::ProcessAuthentication(Outcome outcome) {
    Trace(": Authentication process completed.");
    const auto account = Session().Account();
    if (!account) {
        // The missing account makes this a failure; the outcome just picks the message.
        return RaiseLater(UserSignInFailed,
                          Tagged(outcome == Outcome::Cancelled
                                     ? "::ProcessAuthentication : Request was canceled."
                                     : "::ProcessAuthentication : Encountered an error: not available."));
    }
    // Stored before the success event is queued, so its handlers find IsAuthenticated true and the
    // name filled in.
    LocalUser = account;
    Trace(fmt::format("::ProcessAuthentication : User signed in successfully, userId={}, Display Name={}.",
                      account->ProviderUserId, account->DisplayName));
    RaiseLater(UserSignInSucceeded);
}

}  // namespace Pelvar
