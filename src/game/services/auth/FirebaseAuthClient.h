#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/foundation/Callbacks.h"
#include "game/foundation/Prelude.h"
#include "hosted/auth/Auth.h"

namespace Pelvar {

/// The game's way to the hosted authentication. Outcomes come in a later frame.
class FirebaseAuthClient {
public:
    /// Raised twice for one sign-in: for the change of user, and for the request that made it.
    static inline Event<> OnPlayerSignedIn;
    static inline Event<> OnPlayerSignedOut;

    static FirebaseAuthClient& Instance();
    /// A provider's name for the player, shortened to 15 UTF-16 units by whole words where it can be.
    static std::string ShortenDisplayName(std::string_view playerName);

    void Init();
    bool IsAuthenticated();
    /// Null while nobody is signed in.
    std::shared_ptr<const hosted::User> CurrentUser() const { return _currentUser; }
    /// Where this device's sign-in was put aside because it could not be read; empty if it was not.
    static std::filesystem::path LostSignIn();

    void SignInAnonymously(VoidCallback onSuccess, StringCallback onFailed);
    /// Signs nobody in: the server writes to the address, and a new account works once it is confirmed from
    /// that mail. `onSuccess` does not tell whether the address had an account.
    void CreateAccountWithEmailAndPassword(const std::string& email, const std::string& password,
                                           VoidCallback onSuccess, VoidCallback onFailed);
    void SignInWithEmailAndPassword(const std::string& email, const std::string& password,
                                    VoidCallback onSuccess, StringCallback onFailed);
    void ResetEmailPassword(const std::string& email, VoidCallback onSuccess, VoidCallback onFailed);
    void SignInWithCredential(const hosted::Credential& credential, const std::string& playerName,
                              VoidCallback onSuccess, StringCallback onFailed);
    /// `onFailed` gets true if the credential belongs to another account.
    void LinkWithCredential(const hosted::Credential& credential, VoidCallback onSuccess,
                            BooleanCallback onFailed);
    /// `onSuccess` means only that the server has written to the address, as for a new account: the address
    /// is linked once it is confirmed from that mail, and whether another account has it is told only there.
    void LinkEmailAndPassword(const std::string& email, const std::string& password, VoidCallback onSuccess,
                              BooleanCallback onFailed);
    void GetPlayerToken(StringCallback onSuccess, VoidCallback onFailed);
    void SignOut();

private:
    void OnAuthStateChanged();
    /// Otherwise logs that, and queues `onFailed` with the logged text.
    bool RequireInit(std::string_view operation, StringCallback onFailed) const;

    std::shared_ptr<const hosted::User> _currentUser;
    bool _isInitialized = false;
};

}  // namespace Pelvar
