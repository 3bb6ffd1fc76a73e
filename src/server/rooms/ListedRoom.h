#pragma once

#include <cstdint>
#include <string>

#include "protocol/rooms/Room.h"

namespace server {

/// A room as the servers that share a database tell each other of it.
struct ListedRoom {
    std::string AppVersion;
    std::string Lobby;
    /// Withdrawn from the list while the room is invisible or empty, but still found by name.
    protocol::RoomInfo Info;
    /// When the lease of the room's server runs out, in milliseconds since 1970, unless it renews it: no join
    /// is sent there after that.
    std::int64_t LeaseEnds = 0;
};

}  // namespace server
