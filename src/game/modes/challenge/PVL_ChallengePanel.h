#pragma once

#include "engine/gui/Widgets.h"
#include "game/online/invites/GameInvitation.h"
#include "game/ui/back/BackLock.h"
#include "game/ui/layers/PVL_LevelThreePanel.h"
#include "records/PlayerMiniProfile.h"

namespace Pelvar {

class ChallengeCountdown;
class PVL_BetOption;

/// A challenge sent to a friend: both players, the table and a countdown while the friend answers. It has no
/// cancel button; an acceptance opens the waiting panel, a refusal or the time-out closes it.
class PVL_ChallengePanel final : public PVL_LevelThreePanel {
public:
    /// At the table of `MatchInHand::SelectedTier`, for the hub's game type.
    void SendInvite(const PlayerMiniProfile& playerProfile);
    void Hide();

    void OnGameInvitesOnCompetitiveInviteAccepted(const GameInvitation& invitation);
    void OnGameInvitesOnCompetitiveInviteRejected(InvitationFailCause cause);

private:
    void Sent(const PlayerMiniProfile& friendProfile);

    Element<PVL_BetOption> Table{this, "ChallengeTable"};
    Element<ChallengeCountdown> Countdown{this, "ChallengeCountdown"};

    BackLock _backLock;
};

}  // namespace Pelvar
