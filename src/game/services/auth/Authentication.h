#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/foundation/Callbacks.h"
#include "game/foundation/Prelude.h"
#include "hosted/auth/Auth.h"

namespace Pelvar {

class IAuthProvider;

enum class AuthProvider { GoogleAccount, PlayGames, Facebook, GameCenter, Apple };

/// `alreadyLinked`: the provider's account belongs to another player.
using LinkFailed = std::function<void(bool alreadyLinked, const std::string& email)>;

/// Signs players in and links their accounts. Outcomes come in a later frame.
struct Authentication {
    /// The one that was last asked to sign in.
    static inline Pelvar::AuthProvider AuthProvider = Pelvar::AuthProvider::GoogleAccount;
    static inline Event<> OnProviderLinked;

    static bool UseDebugLogging();
    /// Null while nobody is signed in.
    static std::shared_ptr<const hosted::User> ActiveFirebaseUser();
    static bool IsAuthenticated();
    static bool IsAnonymous();

    /// Made and initialised on first use. Throws `std::out_of_range` for an unknown value.
    static IAuthProvider& Client(Pelvar::AuthProvider provider);

    static void ProviderAuthentication(Pelvar::AuthProvider provider, bool autoSignInToFirebase,
                                       VoidCallback onSuccess, StringCallback onFailed);
    static void LinkProvider(Pelvar::AuthProvider provider, VoidCallback onSuccess, LinkFailed onFailed);
    static void EmailPasswordAuthentication(const std::string& email, const std::string& password,
                                            VoidCallback onSuccess, StringCallback onFailed);
    static void CreateAccountWithEmailAndPassword(const std::string& email, const std::string& password,
                                                  VoidCallback onSuccess, VoidCallback onFailed);
    static void AnonymousAuthentication(VoidCallback onSuccess, StringCallback onFailed);
    static void ResetPassword(const std::string& email, VoidCallback onSuccess, VoidCallback onFailed);
    /// Signs out of the last provider only; `FirebaseAuthClient::SignOut` signs the player out of the game.
    static void SignOut();
};

}  // namespace Pelvar
