#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/online/hub/BasePhotonManager.h"
#include "game/online/vip/VipRoom.h"

namespace Pelvar {

/// Brings VIP players into rooms that they make and fill themselves: the lobby's live list, making, finding
/// and joining rooms, the seat record, the master's start, the hand-over of the master's role, and leaving.
/// The seats themselves change through the waiting room's calls (`HomePhotonManager`).
class VIPPhotonManager final : public BasePhotonManager {
public:
    VIPPhotonManager();
    ~VIPPhotonManager() override;
    /// The hub's, while it lives.
    static VIPPhotonManager* Instance();

    /// The rooms seen in the lobby, as the room service listed them.
    std::vector<hosted::RoomInfo> PhotonroomList;
    /// The room joined last, with its properties as they are now.
    std::optional<VipRoom::Listing> CurrentJoinedRoom;
    /// A room named by a link or an invitation, to join once in the lobby.
    std::optional<std::string> AcceptedRoom;
    /// What the link or the invitation carried to let its holder into a room with a code.
    std::string AcceptedGrant;

    /// Raised when the list of rooms changed.
    Event<> RoomListChanged;
    /// Raised when a room was joined outside a match.
    Event<> RoomJoined;
    /// Raised when a room was left outside a match; true when its match had begun.
    Event<bool> RoomLeft;

    /// The rooms that are listed and sound, in the order they came.
    std::vector<VipRoom::Listing> ListedRooms() const;

    /// Makes a room at the selected table: public, or private with `password` or else a new code. Nothing
    /// while a named room is being joined.
    void CreateRoom(bool isPrivate, std::optional<int> password = {});
    /// `code`: what the player typed for a room with a code.
    void OnClickJoinRoom(const std::string& id, const std::string& code = {});
    /// Joins a public room of the chosen game type (and table, when one is chosen) that has not begun.
    void OnClickJoinRandomRoom();
    /// Asks every device to seat this player at a place of the waiting panel.
    void OnSit(int place);
    /// The master begins the match.
    void BeginVIPGame();
    /// The master publishes the seats.
    void SetPlayersInfoRoomProperty();
    void KickUnseatedPlayers();
    /// The player leaves the room, and stays in the lobby.
    void OnClickLeaveRoom();

    void ConnectToPhoton() override;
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
    /// Drops the room named by a link or an accepted invitation, with the invitation.
    void ForgetAcceptedRoom();
    void CreateRoomWithPassword(int password);
    /// Reads the joined room again; leaves it when its properties are not sound.
    bool RefreshJoinedRoom();
    void EnterRoom();
    Step BeginSequence();
    Step HandOver();
    void FailedToEnter(const char* titleKey);

    Job _beginning;
    Job _handOver;
    /// The room's match had begun when it was left.
    bool _leftStartedRoom = false;
    /// Whether the match had begun in a room that was left as the connection went down.
    std::optional<bool> _leftOnDisconnection;
    /// The player left by his own choice, so no notice is due.
    bool _leavingByChoice = false;
};

}  // namespace Pelvar
