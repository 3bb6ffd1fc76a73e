#pragma once

#include <functional>

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"
#include "game/online/vip/VipRoom.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"

namespace Pelvar {

/// One room of the VIP lobby's list: its seats, game type, stake and prize or lock. A started room is greyed
/// out and takes no taps.
class PVL_VIPRoom final : public Component {
public:
    /// What a tap on the row asks for, once the row's own checks have passed.
    using Enter = std::function<void(const VipRoom::Listing& room)>;

    void SetRoomInfo(const VipRoom::Listing& room, Enter enter);
    const VipRoom::Listing& Room() const { return _room; }

private:
    void EnterRoom() const;

    Elements<PVL_PlayerPicture> PlayerDisplay{this, "RowSeat0 RowSeat1 RowSeat2 RowSeat3"};
    Elements<Node> EmptySeats{this, "RowEmpty0 RowEmpty1 RowEmpty2 RowEmpty3"};
    Elements<Node> SeatFrames{this, "RowPlace0 RowPlace1 RowPlace2 RowPlace3"};
    Element<Node> VSGameobject{this, "RowVersus"};
    Element<Label> GameTypeTitle{this, "RowGameType"};
    Element<Label> RoomId{this, "RowId"};
    Element<Label> EntryFeeValue{this, "RowStake"};
    Element<Label> PrizeValue{this, "RowPrize"};
    Element<Node> Privacy{this, "RowLock"};
    Element<Node> StartedFade{this, "RowStarted"};
    Element<Button> JoinRoom{this, "RowJoin"};

    VipRoom::Listing _room;
    Enter _enter;
};

}  // namespace Pelvar
