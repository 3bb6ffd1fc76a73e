/*
 * Decides which VIP rooms the lobby shows and in what order, and finds a room by its typed id in
 * that shown list.
 */
#include "game/modes/vip/VipLobbyFilters.h"

#include <algorithm>

namespace Pelvar {

bool VipLobbyFilters::Passes(const VipRoom::Listing& room) const {
    // All is 0, so each other mode lies one above the game type it admits: Teams is 2 and lets
    // through rooms whose GameType is 1.
    if (GameMode != GameModeFilter::All && static_cast<int>(GameMode) != room.GameType + 1) return false;
    if (!TierId.empty() && TierId != room.TierId) return false;
    if (Privacy == SecurityFilter::Public && room.IsPrivate()) return false;
    if (Privacy == SecurityFilter::Private && !room.IsPrivate()) return false;
    return !(HideStarted && room.Started);
}

std::vector<VipRoom::Listing> VipLobbyFilters::Shown(const std::vector<VipRoom::Listing>& rooms) const {
    std::vector<VipRoom::Listing> waiting;
    std::vector<VipRoom::Listing> started;
    for (const VipRoom::Listing& room : rooms) {
        if (!Passes(room)) continue;
        (room.Started ? started : waiting).push_back(room);
    }
    // Only the waiting rooms are turned round: waiting A, B with started C, D come out as B, A, C,
    // D.
    std::ranges::reverse(waiting);
    waiting.insert(waiting.end(), started.begin(), started.end());
    return waiting;
}

std::optional<VipRoom::Listing> FindRoom(const std::vector<VipRoom::Listing>& shown, std::string_view typed) {
    const std::string name = VipRoom::SearchedId(typed);
    if (name.empty()) return std::nullopt;
    const auto found = std::ranges::find(shown, name, &VipRoom::Listing::Name);
    return found != shown.end() ? std::optional(*found) : std::nullopt;
}

}  // namespace Pelvar
