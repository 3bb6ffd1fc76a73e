/*
 * Drives a login through FacebookManager and turns what its delegates report into the provider's
 * own events. Init subscribes to failed logins once, while StartSignIn puts the success handler in
 * place before it calls Login. A reported success goes to ProcessAuthentication, which raises the
 * final event through RaiseLater.
 */
#include "game/services/auth/providers/FacebookAuth.h"

#include "engine/core/Log.h"
#include "game/services/manager/Later.h"
#include "game/services/social/FacebookManager.h"

namespace Pelvar {

FacebookAuth::FacebookAuth()
    : CredentialProvider(
          {AuthProvider::Facebook, hosted::SocialNetwork::Session, "FacebookAuth", " accessToken"}) {}

void FacebookAuth::Init() {
    CredentialProvider::Init();
    FacebookManager::Instance()->FailedLoginDelegate.Add(
        *this, [this](const auto& error) { UserSignInFailed(error); });
}

void FacebookAuth::SignOut() {
    Trace("::SignOut().");
    FacebookManager::Logout();
}

void FacebookAuth::StartSignIn() {
    // The manager drops its success handlers after each login, but keeps them after a failed one.
    FacebookManager::Instance()->successfulLoginDelegate.Replace(*this, [this] { ProcessAuthentication(); });
    FacebookManager::Instance()->Login();
}

std::string FacebookAuth::PlayerName() const {
    return FacebookManager::facebookName;
}

std::string FacebookAuth::Email() const {
    return FacebookManager::FacebookProfileInfo.email;
}

void FacebookAuth::ProcessAuthentication() {
    Trace(": Authentication process completed.");
    // The manager's success does not settle the matter: the base's IsAuthenticated asks whether
    // the session holds an account, and a login that left none ends in UserSignInFailed.
    if (!IsAuthenticated()) {
        return RaiseLater(UserSignInFailed, Tagged("::ProcessAuthentication : Encountered an error!!"));
    }
    Log::Info(Tagged("::ProcessAuthentication : User signed in successfully,"));
    RaiseLater(UserSignInSucceeded);
}

}  // namespace Pelvar
