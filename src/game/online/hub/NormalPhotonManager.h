#pragma once

#include "game/online/hub/BasePhotonManager.h"

namespace Pelvar {

/// Brings the player into a room for a normal match, and fills its seats with players or bots. Matches on one
/// device take the same way through the room service's offline mode, where every step is answered at once.
class NormalPhotonManager final : public BasePhotonManager {
public:
    void ConnectToPhoton() override;
    void CancelJoiningGame() override;

    void OnConnectedToMaster() override;
    void OnJoinedLobby() override;
    void OnJoinRandomFailed(hosted::RoomError returnCode, const std::string& message) override;
    void OnJoinRoomFailed(hosted::RoomError returnCode, const std::string& message) override;
    void OnCreateRoomFailed(hosted::RoomError returnCode, const std::string& message) override;
    void OnJoinedRoom() override;
    void OnLeftRoom() override;
    void OnDisconnected(hosted::DisconnectCause cause) override;
    void OnPlayerEnteredRoom(const hosted::RoomPlayer& newPlayer) override;
    void OnMasterClientSwitched(const hosted::RoomPlayer& newMasterClient) override;
    void OnPlayerLeftRoom(const hosted::RoomPlayer& otherPlayer) override;

private:
    static void EnterOfflinePlay();
    void EnterWaitingRoom();

    // Filling the seats
    void SeatNewcomer(int actorNumber);
    void SeatAtTableOfFour(int actorNumber);
    void AnnounceSeatsAgain();
    static void FreeSeatsOfTheAbsent();
    bool ShouldBeginGame() const;
    void StartBotFill(int delay);
    void StartBeginning();
    void StopFillingSeats();
    Step _ConnectToOnlineAi();
    Step ConnectBots(int delay);
    Step BeginGame();

    Job connectingBots;
    Job ConnectToOnlineAi;
    Job _beginning;
    /// A free-for-all fills its fourth seat.
    bool shouldFourPlayers = false;
};

}  // namespace Pelvar
