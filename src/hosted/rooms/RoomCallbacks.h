#pragma once

#include <string>
#include <vector>

#include "hosted/rooms/Room.h"

namespace hosted {

/// What the room service reports; see `RoomClient::AddCallbacks`.
class RoomCallbacks {
public:
    virtual ~RoomCallbacks() = default;

    /// After connecting, after switching to offline mode, and after leaving an online room.
    virtual void OnConnectedToMaster() {}
    virtual void OnJoinedLobby() {}
    /// Also after every failed connect. Inside a room, `OnLeftRoom` comes first.
    virtual void OnDisconnected(DisconnectCause) {}
    virtual void OnJoinedRoom() {}
    virtual void OnJoinRandomFailed(RoomError, const std::string& /*message*/) {}
    virtual void OnJoinRoomFailed(RoomError, const std::string& /*message*/) {}
    virtual void OnCreateRoomFailed(RoomError, const std::string& /*message*/) {}
    virtual void OnLeftRoom() {}
    virtual void OnPlayerEnteredRoom(const RoomPlayer&) {}
    /// When the master leaves, this comes before `OnPlayerLeftRoom`.
    virtual void OnMasterClientSwitched(const RoomPlayer&) {}
    virtual void OnPlayerLeftRoom(const RoomPlayer&) {}
    /// The rooms of the lobby that changed.
    virtual void OnRoomListUpdate(const std::vector<RoomInfo>&) {}
    /// The properties that changed.
    virtual void OnRoomPropertiesUpdate(const RoomProperties&) {}
};

}  // namespace hosted
