/*
 * Routes sign-in requests: those for a provider go to that provider's client, and email, anonymous
 * and password requests go straight to FirebaseAuthClient. A provider sign-in has two stages,
 * first with the provider itself and then, if asked for, with Firebase; the client's events lead
 * from one to the other. The clients are shared and live on between attempts, so each new attempt
 * must first drop the handlers of the last.
 */
#include "game/services/auth/Authentication.h"

#include <stdexcept>

#include "game/services/auth/FirebaseAuthClient.h"
#include "game/services/auth/providers/FacebookAuth.h"
#include "game/services/auth/providers/GoogleAuth.h"
#include "game/services/auth/providers/PlayGamesAuth.h"
#include "game/services/auth/providers/UnavailableProvider.h"
#include "game/services/manager/Later.h"
#include "game/services/manager/OnlineManagerSettings.h"

namespace Pelvar {

namespace {

// Each provider type gets its own static, so there is one client per type. It is never replaced
// once made, which lets handlers keep a reference to it.
template <class Provider>
IAuthProvider& OnFirstUse() {
    static std::optional<Provider> provider;
    if (!provider) provider.emplace().Init();
    return *provider;
}

}  // namespace

bool Authentication::UseDebugLogging() {
    return OnlineManagerSettings::Instance().EnableAuthDebugLogging;
}

std::shared_ptr<const hosted::User> Authentication::ActiveFirebaseUser() {
    return FirebaseAuthClient::Instance().CurrentUser();
}

bool Authentication::IsAuthenticated() {
    return FirebaseAuthClient::Instance().IsAuthenticated();
}

// Also false while nobody is signed in, so false alone does not mean a registered player.
bool Authentication::IsAnonymous() {
    const auto user = ActiveFirebaseUser();
    return user && user->IsAnonymous();
}

IAuthProvider& Authentication::Client(Pelvar::AuthProvider provider) {
    switch (provider) {
        using enum Pelvar::AuthProvider;
        case GoogleAccount: return OnFirstUse<GoogleAuth>();
        case PlayGames: return OnFirstUse<PlayGamesAuth>();
        case Facebook: return OnFirstUse<FacebookAuth>();
        case GameCenter: return OnFirstUse<GameCenterAuth>();
        case Apple: return OnFirstUse<AppleAuth>();
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    throw std::out_of_range("No client found for the auth provider provider");
}

void Authentication::ProviderAuthentication(Pelvar::AuthProvider provider, bool autoSignInToFirebase,
                                            VoidCallback onSuccess, StringCallback onFailed) {
    auto& client = Client(provider);
    // Without this, the callbacks of an earlier attempt would run again with this one's outcome.
    client.ClearEvents();
    client.UserSignInSucceeded.Add(client, [=, &client] {
        // With the automatic sign-in, `onSuccess` waits for Firebase; otherwise the provider's
        // success is enough.
        autoSignInToFirebase ? client.SignInToFirebase(onSuccess, onFailed) : CallLater(onSuccess);
    });
    client.UserSignInFailed.Add(client, [onFailed](const std::string& error) { CallLater(onFailed, error); });
    client.SignIn();
}

void Authentication::LinkProvider(Pelvar::AuthProvider provider, VoidCallback onSuccess,
                                  LinkFailed onFailed) {
    Client(provider).LinkToFirebase(
        [onSuccess] {
            CallLater(onSuccess);
            // Queued after the caller's own callback, and only on success.
            RaiseLater(OnProviderLinked);
        },
        [onFailed](bool alreadyLinked, const std::string& email) {
            CallLater(onFailed, alreadyLinked, email);
        });
}

void Authentication::EmailPasswordAuthentication(const std::string& email, const std::string& password,
                                                 VoidCallback onSuccess, StringCallback onFailed) {
    FirebaseAuthClient::Instance().SignInWithEmailAndPassword(email, password, onSuccess, onFailed);
}

void Authentication::CreateAccountWithEmailAndPassword(const std::string& email, const std::string& password,
                                                       VoidCallback onSuccess, VoidCallback onFailed) {
    FirebaseAuthClient::Instance().CreateAccountWithEmailAndPassword(email, password, onSuccess, onFailed);
}

void Authentication::AnonymousAuthentication(VoidCallback onSuccess, StringCallback onFailed) {
    FirebaseAuthClient::Instance().SignInAnonymously(onSuccess, onFailed);
}

void Authentication::ResetPassword(const std::string& email, VoidCallback onSuccess, VoidCallback onFailed) {
    FirebaseAuthClient::Instance().ResetEmailPassword(email, onSuccess, onFailed);
}

void Authentication::SignOut() {
    // The field of that name, not the type. CredentialProvider::SignIn sets it; before any sign-in
    // it is GoogleAccount, whose client is then made just to sign out.
    Client(AuthProvider).SignOut();
}

}  // namespace Pelvar
