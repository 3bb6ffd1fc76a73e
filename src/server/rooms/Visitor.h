#pragma once

#include <optional>
#include <string>

#include "protocol/rooms/Messages.h"
#include "server/net/Peer.h"

namespace server {

class Lobby;
class MatchRoom;

/// A signed-in client that has connected to the room service.
struct Visitor {
    Peer& Socket;
    std::string AppVersion;
    /// Its actor number and properties are those in the present room.
    protocol::RoomPlayer Player;
    /// Never null: the default lobby until it joins another. It stays while the visitor is in a room.
    server::Lobby* Lobby = nullptr;
    MatchRoom* Room = nullptr;
    /// Its last random join, if that found nothing and it has been in no room since.
    std::optional<protocol::room_request::JoinRandomRoom> FailedSearch;

    int Actor() const { return Player.ActorNumber; }
    void Tell(const protocol::RoomEvent& event) const { Tell(protocol::Encode(event)); }
    void Tell(const std::string& encodedEvent) const { Socket.Tell(protocol::Channel::Rooms, encodedEvent); }
};

}  // namespace server
