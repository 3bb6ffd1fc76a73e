#pragma once

#include <string>

#include "game/online/vip/VipRoom.h"

namespace Pelvar {

/// What a player sends to invite others into a VIP room: its id, the link and, for a private room, its code.
/// The code is the room's own, so a master who took the room over shares the right one.
std::string VipShareMessage(const VipRoom::Listing& room, const std::string& link);

}  // namespace Pelvar
