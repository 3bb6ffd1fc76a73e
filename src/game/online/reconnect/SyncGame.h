#pragma once

#include <vector>

#include "game/match/discs/TargetPuck.h"
#include "game/match/seats/SyncInfoUI.h"

namespace Pelvar {

/// The whole state of a match, as the master sends it after a seat has changed hands.
struct SyncGame {
    int CurrentTurnIndex = 0;
    bool HasScored = false;
    bool RedInHole = false;
    std::vector<SyncPuck> SyncPucks;
    /// By seat.
    std::vector<SyncInfoUI> SyncPlayers;
    int TotalPucksInHole = 0;

    JSON_FIELDS(CurrentTurnIndex, HasScored, RedInHole, SyncPucks, SyncPlayers, TotalPucksInHole)
};

}  // namespace Pelvar
