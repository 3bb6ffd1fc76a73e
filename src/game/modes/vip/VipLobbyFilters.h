#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/online/vip/VipRoom.h"

namespace Pelvar {

/// Which rooms the VIP lobby lists. A room's game type g passes the game filter g + 1.
struct VipLobbyFilters {
    enum class GameModeFilter { All, TwoPlayers, Teams, FreeForAll };
    enum class SecurityFilter { All, Public, Private };

    GameModeFilter GameMode = GameModeFilter::All;
    SecurityFilter Privacy = SecurityFilter::All;
    /// Empty for every table.
    std::string TierId;
    /// Rooms whose match has begun are left out, else they follow the waiting ones.
    bool HideStarted = false;

    bool Passes(const VipRoom::Listing& room) const;
    /// The rooms that pass, in the order of the list: waiting rooms first, the newest on top, then the
    /// started ones in the order they came.
    std::vector<VipRoom::Listing> Shown(const std::vector<VipRoom::Listing>& rooms) const;
};

/// The shown room that a player looked for, typed as "123456" or as it is shown, "123-456".
std::optional<VipRoom::Listing> FindRoom(const std::vector<VipRoom::Listing>& shown, std::string_view typed);

}  // namespace Pelvar
