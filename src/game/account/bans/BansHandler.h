#pragma once

#include <string>

#include "engine/gui/Element.h"
#include "game/foundation/Instancer.h"
#include "records/Bans.h"

namespace Pelvar {

class BansPopUps;
class LoginScreen;

/// The sign-in scene's checks: game data, connection, version and bans. They run under the loading overlay,
/// and end in the profile's load, the sign-in panels, or a panel that bars the way.
class BansHandler : public Instancer<BansHandler> {
public:
    /// Stored from the opening of the new-account panel until the home screen first starts.
    static constexpr std::string_view ProfileNotCompleteKey = "Profile-Not-Complete";

    /// From the first check on.
    void CheckBans();
    /// The last check, which every sign-in also passes. `caller` is for the log.
    void CheckPlayerAndLoadProfile(std::string caller);
    void ShowOfflinePanel();

    void Start() override;

private:
    Step WaitForGameData();
    void CheckDevice();
    void CheckSignIn();
    /// False if there is no ban.
    bool ShowBan(const CheckPlayerBanStatus& status);

    Element<BansPopUps> _bansPopUps{this, "Bans"};
    Element<LoginScreen> _loginScreen{this, "."};
};

}  // namespace Pelvar
