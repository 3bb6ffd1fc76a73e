#pragma once

#include <string>

#include "game/foundation/MatchKinds.h"
#include "game/foundation/Prelude.h"
#include "hosted/rooms/NetworkView.h"

namespace Pelvar {

class PVL_PlayerInfoUI;

/// One seat of a running match, as a networked object. It binds the seat to its panel and carries the
/// stream through which the other devices follow a shot. It outlives its player's stay in the room.
class PlayerInfo final : public Component {
public:
    int PlayerIndex = 0;
    int PlayerTurn = 0;
    Pelvar::PlayerType PlayerType = Pelvar::PlayerType::humanPlayer;
    /// The seat of this device's own human.
    bool IsMine = false;
    Ref<PVL_PlayerInfoUI> PlayerInfoUi;

    hosted::NetworkView& View() const;
    bool IsBot() const { return PlayerType == Pelvar::PlayerType::botPlayer; }
    /// Always true for two players on one device.
    bool IsItMyTurn() const;
    /// Turns the camera so that this seat is at the bottom of the screen.
    void LocalRotation() const;

    void Awake() override;
    void Start() override;

private:
    bool ReadInstantiationData();
    bool MayTakeSeat() const;
    /// The object that holds this seat now, if it is another.
    Ref<PlayerInfo> Predecessor() const;
    void InitHuman();
    void FillBotInfo();
    void FillReconnectedBotInfo();
    void BindSecondLocalSeat();
    void BindPanel() const;
    hosted::RoomPlayer Owner() const;
    void DescribeOwner() const;
    void TakeOwnersItems() const;
    void TakeVacantSeat();
    bool ShouldWriteStream() const;
    hosted::RoomValues WriteStream() const;
    void ReadStream(const hosted::RoomValues& record, const hosted::CallInfo& call) const;
};

}  // namespace Pelvar
