/*
 * Ends the server's session first and the provider's next, then clears the stored settings as the
 * last step.
 */
#include "game/account/signin/SignOut.h"

#include "game/foundation/StoredSettings.h"
#include "game/services/auth/Authentication.h"
#include "game/services/auth/FirebaseAuthClient.h"

namespace Pelvar {

void SignOutAndForget() {
    FirebaseAuthClient::Instance().SignOut();
    Authentication::SignOut();
    StoredSettings::ClearPlayerPrefs();
}

}  // namespace Pelvar
