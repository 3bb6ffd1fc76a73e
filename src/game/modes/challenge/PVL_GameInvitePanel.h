#pragma once

#include <string>

#include "engine/gui/Widgets.h"
#include "engine/tween/Tween.h"
#include "game/foundation/Callbacks.h"
#include "game/online/invites/GameInvitation.h"
#include "game/ui/back/BackLock.h"
#include "game/ui/layers/PVL_LevelThreePanel.h"
#include "records/PVL_Tier.h"

namespace Pelvar {

class PVL_BetOption;
class PVL_PlayerPicture;

/// An invitation from a friend: who sends it, at which table, and a countdown after which it is declined.
/// Only the invitation receiver opens and closes it, and it says what the answers do.
class PVL_GameInvitePanel final : public PVL_LevelThreePanel {
public:
    /// The sender of the invitation on screen.
    std::string SenderId;

    /// Also for another invitation while one shows: the countdown starts again. When it runs out,
    /// `declineCallback` runs.
    void Show(const GameInvitation& invitation, const PVL_Tier& tier, VoidCallback acceptCallback,
              VoidCallback declineCallback);
    void Hide();
    /// The rings stay as they are, and nothing is declined by itself any more.
    void StopCountdown();
    Button& Accept() const { return *AcceptButton; }

private:
    void ShowPrice(const GameInvitation& invitation, const PVL_Tier& tier);

    Element<PVL_BetOption> BetOption{this, "InviteTable"};
    Element<PVL_PlayerPicture> PlayerPicture{this, "InviteSenderPicture"};
    Element<Label> ProfileName{this, "InviteSenderName"};
    Element<Label> InviteMessage{this, "InviteMessage"};
    Element<Button> AcceptButton{this, "InviteAccept"};
    Element<Button> DeclineButton{this, "InviteDecline"};
    Elements<Image> Timers{this, "InviteTimer*"};
    Element<Label> RewardValue{this, "InviteReward"};
    Element<Label> PriceText{this, "InvitePrice"};
    Element<Node> PriceCoinIcon{this, "InvitePriceCoin"};
    Elements<Node> NotVIPElements{this, "InviteBasic*"};
    Elements<Node> VIPElements{this, "InviteVip*"};

    /// One countdown drives every ring, so the invitation is declined once.
    Tween _countdown;
    BackLock _backLock;
};

}  // namespace Pelvar
