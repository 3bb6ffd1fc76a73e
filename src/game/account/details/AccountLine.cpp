#include "game/account/details/AccountLine.h"

#include "game/account/PelvarPlayer.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {

std::string AccountLine() {
    // Not from the profile's list of identities, which learns of a link only at the next load.
    const auto user = PelvarPlayer::FirebaseUser();
    if (!user || user->IsAnonymous()) return Translation::GetRaw("Guest");
    for (const protocol::Identity& identity : user->Identities) {
        if (!identity.Email.empty()) return identity.Email;
    }
    const std::string& name = PelvarPlayer::LocalPlayer().PlayerInfo.PlayerName;
    return name.empty() ? PelvarPlayer::LocalMiniProfile().DisplayName : name;
}

}  // namespace Pelvar
