#pragma once

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"

namespace Pelvar {

/// The seat board of a VIP room: four places, each a sit-here button or the player seated there, the room's
/// id, its stake and prize or its code, its game type and, for the master, the begin button. It draws the
/// seats as the waiting room's calls left them, so every device shows the same.
class PVL_VIPWaitingPanel final : public Component {
public:
    Element<Button> BeginGameButton{this, "VipBegin"};
    Element<Button> LeaveButton{this, "VipLeave"};
    Element<Button> ShareButton{this, "VipShare"};
    Element<Button> InviteButton{this, "VipInvite"};

    void Awake() override;
    void Update() override;

    /// Asks every device to seat the local player at a place.
    void OnSit(int place);
    /// Fills the room's details from the joined room.
    void SetRoomUiInfo();
    /// Empties the board, for a room that was left.
    void ClearWaitingPanel();

private:
    void DrawSeats();
    void HandleBeginGameButton();

    Elements<PVL_PlayerPicture> PlayerSeat{this, "VipSeat0 VipSeat1 VipSeat2 VipSeat3"};
    Elements<Button> PlayerSeatButton{this, "VipSit0 VipSit1 VipSit2 VipSit3"};
    Elements<Node> NoneTwoPlayerSeats{this, "VipPlace1 VipPlace3"};
    Element<Node> TierDetailsGO{this, "VipRoomStakes"};
    Element<Label> EntryFee{this, "VipRoomStake"};
    Element<Label> Prize{this, "VipRoomPrize"};
    Element<Node> PrivateDisplay{this, "VipRoomCode"};
    Element<Label> PasswordField{this, "VipRoomCodeText"};
    Element<Label> RoomID{this, "VipRoomId"};
    Element<Label> GameType{this, "VipRoomGameType"};

    int _drawnRevision = -1;
    bool _drawnAsMaster = false;
};

}  // namespace Pelvar
