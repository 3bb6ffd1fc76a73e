/*
 * Holds the sign-in, sign-out and linking shared by providers whose session yields a credential,
 * with `_traits` supplying what differs between them. SignIn only starts the provider's own
 * process; handlers on its events then carry on to SignInToFirebase or back into LinkToFirebase.
 * Both check the credential before they hand it to FirebaseAuthClient.
 */
#include "game/services/auth/providers/CredentialProvider.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/services/auth/FirebaseAuthClient.h"
#include "game/services/manager/FirebaseManager.h"
#include "game/services/manager/Later.h"

namespace Pelvar {

std::string CredentialProvider::Tagged(std::string_view text) const {
    return fmt::format("[{}]{}", _traits.Name, text);
}

void CredentialProvider::Trace(std::string_view text) const {
    if (Authentication::UseDebugLogging()) Log::Info(Tagged(text));
}

void CredentialProvider::Init() {
    Trace(": Initializing ...");
}

void CredentialProvider::SignIn() {
    Trace("::SignIn : Starting authentication process...");
    StartSignIn();
    // Authentication::SignOut picks its client by this value.
    Authentication::AuthProvider = _traits.Kind;
}

void CredentialProvider::SignOut() {
    Trace("::SignOut().");
    Session().SignOut();
    RaiseLater(OnUserSignedOut);
}

// Empty means the credential can be used. Errors are logged here, so callers need only pass the
// failure on.
std::string CredentialProvider::CheckCredential(std::string_view operation) const {
    std::string error;
    if (!IsAuthenticated()) {
        error = Tagged(fmt::format("::{} : User is not authenticated.", operation));
    } else if (Session().MakeCredential().Secret.empty()) {
        error = Tagged(fmt::format("::{} : {} is null or empty => .", operation, _traits.SecretName));
    }
    if (!error.empty()) Log::Error(error);
    return error;
}

void CredentialProvider::SignInToFirebase(VoidCallback onSuccess, StringCallback onFailed) {
    Trace(": Calling SignInToFirebase() ...");
    if (const auto error = CheckCredential("SignInToFirebase"); !error.empty())
        return CallLater(onFailed, error);
    // The call below fails on a client that isn't initialized.
    FirebaseManager::ForceInit();
    FirebaseAuthClient::Instance().SignInWithCredential(Session().MakeCredential(), PlayerName(), onSuccess,
                                                        onFailed);
}

void CredentialProvider::LinkToFirebase(VoidCallback onSuccess, LinkFailed onFailed) {
    Trace(": Calling LinkToFirebase() ...");
    if (_traits.SignsInToLink) ClearEvents();
    if (_traits.SignsInToLink && !IsAuthenticated()) {
        Trace("::LinkToFirebase : User is not authenticated, Calling SignIn()");
        // Once signed in, the second pass finds the provider authenticated and goes on to the
        // link. Providers without `SignsInToLink` never come here and fail the credential check
        // instead.
        UserSignInSucceeded.Add(*this, [=, this] { LinkToFirebase(onSuccess, onFailed); });
        UserSignInFailed.Add(*this, [onFailed](const std::string& error) { Call(onFailed, false, error); });
        return SignIn();
    }
    if (!CheckCredential("LinkToFirebase").empty()) return CallLater(onFailed, false, std::string());
    FirebaseManager::ForceInit();
    FirebaseAuthClient::Instance().LinkWithCredential(Session().MakeCredential(), onSuccess,
                                                      Guard([this, onFailed](bool alreadyLinked) {
                                                          // The email is read before SignOut ends the session
                                                          // it comes from.
                                                          Call(onFailed, alreadyLinked, Email());
                                                          SignOut();
                                                      }));
}

}  // namespace Pelvar
