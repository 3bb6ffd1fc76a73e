#pragma once

#include <string>

#include "protocol/rooms/Room.h"

namespace server {

/// A room as the servers that share a database tell each other of it.
struct ListedRoom {
    std::string AppVersion;
    std::string Lobby;
    /// Withdrawn from the list while the room is invisible or empty, but still found by name.
    protocol::RoomInfo Info;
};

}  // namespace server
