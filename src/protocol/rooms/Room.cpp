/*
 * Scans `Players` for an actor number; the pointer found points into that vector, else null.
 */
#include "protocol/rooms/Room.h"

#include <algorithm>

namespace protocol {

const RoomPlayer* Room::FindPlayer(int actorNumber) const {
    const auto found = std::ranges::find(Players, actorNumber, &RoomPlayer::ActorNumber);
    return found == Players.end() ? nullptr : &*found;
}

}  // namespace protocol
