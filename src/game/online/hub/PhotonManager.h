#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/MatchKinds.h"
#include "game/match/driver/MatchRoom.h"
#include "game/online/hub/BasePhotonManager.h"
#include "records/PlayerBasicInfo.h"

namespace Pelvar {

/// One seat of the waiting room.
struct PVL_BufferedPlayer {
    /// -1 while the seat is free.
    int index = -1;
    /// -1 for a bot.
    int ActorNumber = -1;
    Pelvar::PlayerType PlayerType = Pelvar::PlayerType::humanPlayer;
    PlayerBasicInfo BotInfo;

    bool IsFree() const { return index == -1; }
    bool IsBot() const { return PlayerType == Pelvar::PlayerType::botPlayer; }
    void Free() { *this = {.BotInfo = BotInfo}; }
};

/// The seating of a VIP room: each seat's nickname, empty while it is free.
struct PlayersInfoObject {
    std::array<std::string, 4> playersInfo;
};

/// The game's one door to the room service. It lives for the whole process, holds the kind of the current
/// match, and hands each callback to the handler of the current mode. It is the match's room.
class PhotonManager final : public Component, public hosted::RoomCallbacks, public MatchRoom {
public:
    /// False until the start-up scene has made it.
    static const Ref<PhotonManager>& Instance();

    GameplayState GameState = GameplayState::Offline;
    GamePlayType GameType = GamePlayType::Default;
    /// A bot match that is shown as an online one.
    bool OnlineAi = false;
    Pelvar::OnlineFriendType OnlineFriendType = Pelvar::OnlineFriendType::NotActive;
    Pelvar::PlayersInfoObject PlayersInfoObject;
    std::array<PVL_BufferedPlayer, 4> BufferedPlayers;

    GameplayState State() const override { return GameState; }
    GamePlayType Type() const override { return GameType; }
    bool IsOnlineBot() const override { return OnlineAi; }
    Pelvar::OnlineFriendType FriendType() const override { return OnlineFriendType; }
    int TakenSeats() const override;
    bool IsPaidMatch() const override;
    /// To the three analytics services.
    void LogMatchEvent(const std::string& name) const override;
    void LoadCpu() override;
    void Leave() override { LeaveAndDisconnect(); }
    void StopReconnecting() override;

    void ConnectToPhoton();
    void CancelJoiningGame();
    /// Starts a match of two players on this device.
    void LocalGame();
    void SetPhotonPlayerInfo();
    /// Publishes the local player's seat.
    void SetIndex(int index);
    void ClearPlayerPositions();
    void DisconnectedCallback();
    void DelayedDisconnectedCallback();
    /// Leaves the room and disconnects, marked as the game's own doing so that no handler tries to rejoin.
    static void LeaveAndDisconnect();
    /// Fills the hooks of the earlier folders: the gate starts a match on this device once the tutorial is
    /// behind the player, and the room's state of the match is reset with the match in hand.
    static void ConnectToGame();

    void Awake() override;

    void OnConnectedToMaster() override;
    void OnJoinedLobby() override;
    void OnDisconnected(hosted::DisconnectCause cause) override;
    void OnJoinedRoom() override;
    void OnJoinRandomFailed(hosted::RoomError returnCode, const std::string& message) override;
    void OnJoinRoomFailed(hosted::RoomError returnCode, const std::string& message) override;
    void OnCreateRoomFailed(hosted::RoomError returnCode, const std::string& message) override;
    void OnLeftRoom() override;
    void OnPlayerEnteredRoom(const hosted::RoomPlayer& newPlayer) override;
    void OnMasterClientSwitched(const hosted::RoomPlayer& newMasterClient) override;
    void OnPlayerLeftRoom(const hosted::RoomPlayer& otherPlayer) override;
    void OnRoomListUpdate(const std::vector<hosted::RoomInfo>& roomList) override;
    void OnRoomPropertiesUpdate(const hosted::RoomProperties& propertiesThatChanged) override;

private:
    BasePhotonManager& Handler() const;
    void StartOnThisDevice(GameplayState state);

    /// By `MatchInHand::GameMode`.
    std::vector<std::unique_ptr<BasePhotonManager>> SubPhotonManagers;
};

}  // namespace Pelvar
