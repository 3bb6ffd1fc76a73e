#pragma once

#include "game/services/auth/Authentication.h"

namespace Pelvar {

/// One way of signing in. A provider lives as long as the process.
class IAuthProvider : public Object {
public:
    Event<> UserSignInSucceeded;
    Event<const std::string&> UserSignInFailed;
    Event<> OnUserSignedOut;

    virtual bool IsAuthenticated() const = 0;
    virtual void Init() = 0;
    /// The provider's own sign-in. Ends, in a later frame, in one of the first two events.
    virtual void SignIn() = 0;
    virtual void SignOut() = 0;
    /// Revokes the game's access to the account, where the provider can.
    virtual void Disconnect() {}
    /// Signs in to the game with the provider's account.
    virtual void SignInToFirebase(VoidCallback onSuccess, StringCallback onFailed) = 0;
    /// Adds the provider's account to the signed-in player's. A refusal signs the provider out.
    virtual void LinkToFirebase(VoidCallback onSuccess, LinkFailed onFailed) = 0;

    void ClearEvents() {
        UserSignInSucceeded.Clear();
        UserSignInFailed.Clear();
        OnUserSignedOut.Clear();
    }
};

}  // namespace Pelvar
