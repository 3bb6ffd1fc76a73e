#pragma once

#include <string>
#include <vector>

#include "protocol/rooms/RoomValue.h"

namespace protocol {

/// A copy of what is known about one device in a room. It stays valid after the player has left.
struct RoomPlayer {
    /// From 1, and never used twice in one room; -1 outside a room.
    int ActorNumber = -1;
    /// Vouched for by the server.
    std::string UserId;
    std::string NickName;
    RoomProperties Properties;
};

/// A room as a lobby lists it.
struct RoomInfo {
    std::string Name;
    int PlayerCount = 0;
    /// 0 means no limit.
    int MaxPlayers = 0;
    bool IsOpen = true;
    /// The room is gone or has become invisible.
    bool RemovedFromList = false;
    /// Only those that the lobby may see.
    RoomProperties Properties;
    /// The address of the server that holds the room, if it is not the one that lists it.
    std::string Server;
    /// Whether a joiner must give the room's code, which the list never shows.
    bool HasCode = false;
};

struct RoomOptions {
    /// Empty lets the service choose.
    std::string Name;
    /// 0 means no limit.
    int MaxPlayers = 0;
    bool IsVisible = true;
    bool IsOpen = true;
    RoomProperties Properties;
    /// The keys that the lobby lists and a random join filters on.
    std::vector<std::string> LobbyProperties;
    /// The user ids for which places are held.
    std::vector<std::string> ExpectedUsers;
    /// Empty, or what a joiner by name must give. Only the server keeps it.
    std::string Code;
};

/// The room this device is in.
struct Room {
    std::string Name;
    int MaxPlayers = 0;
    bool IsVisible = true;
    bool IsOpen = true;
    RoomProperties Properties;
    /// In the order of their actor numbers, this device included.
    std::vector<RoomPlayer> Players;
    int MasterActor = 1;
    /// In a room with a code: what lets the holder of an invitation or a link in without it.
    std::string Grant;

    int PlayerCount() const { return static_cast<int>(Players.size()); }
    const RoomPlayer* FindPlayer(int actorNumber) const;
};

enum class DisconnectCause { None, ByClient, CouldNotConnect, Refused, ConnectionLost, Kicked };

/// The codes with which joining or creating a room fails.
/// `Elsewhere`: the room is held by another server, which the client joins it at. `WrongCode`: the room has a
/// code, and the join gave neither it nor the room's grant.
enum class RoomError : short {
    NoMatch = 1,
    NoSuchRoom,
    Full,
    Closed,
    NameTaken,
    Refused,
    Elsewhere,
    WrongCode
};

enum class CallTarget {
    /// Runs on the sender inside the send.
    All,
    Others,
    MasterClient,
    /// As `All`, and kept for those who join later.
    AllBuffered,
    /// The sender too gets it from the server, so that everyone sees one order.
    AllViaServer,
    AllBufferedViaServer,
};

}  // namespace protocol
