#pragma once

#include <vector>

#include "game/foundation/Prelude.h"
#include "game/foundation/records/PlayerMiniProfile.h"

namespace Pelvar {

/// The friend list as last fetched, which outlives the home scene, and the event raised after each fetch.
/// The friends tab fills both; the stories row only reads them.
struct FriendListFeed {
    static inline std::vector<PlayerMiniProfile> FriendList;
    static inline Event<> FriendListLoaded;
};

}  // namespace Pelvar
