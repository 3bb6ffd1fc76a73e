#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/MatchKinds.h"
#include "game/foundation/records/PlayerBasicInfo.h"
#include "game/online/hub/BasePhotonManager.h"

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
/// match, and hands each callback to the handler of the current mode.
class PhotonManager final : public Component, public hosted::RoomCallbacks {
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

    bool IsOnline() const { return GameState == GameplayState::Online; }
    /// Online, or against a bot that is shown as an online player.
    bool LooksOnline() const { return IsOnline() || OnlineAi; }
    bool IsLocalGame() const { return GameState == GameplayState::Offline; }
    bool HasTwoSeats() const { return GameType == GamePlayType::Default || !IsOnline(); }
    /// The match costs the table's stake and pays its reward.
    bool IsPaidMatch() const;
    /// Logs an event with the match's "Type" and "Mode" to the three analytics services.
    void LogMatchEvent(const std::string& name) const;

    void ConnectToPhoton();
    void CancelJoiningGame();
    /// Starts a match of two players on this device.
    void LocalGame();
    /// Starts a match against the bot.
    void LoadCpu();
    void SetPhotonPlayerInfo();
    /// Publishes the local player's seat.
    void SetIndex(int index);
    void ClearPlayerPositions();
    void DisconnectedCallback();
    void DelayedDisconnectedCallback();
    /// Leaves the room and disconnects, marked as the game's own doing so that no handler tries to rejoin.
    static void LeaveAndDisconnect();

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
