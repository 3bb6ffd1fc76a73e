#pragma once

#include <vector>

#include "base/Json.h"

namespace Pelvar {

/// One seat's part of the record that brings a rejoining device up to date.
struct SyncInfoUI {
    int PlayerScore = 0;
    /// The pucks' indices, in the order credited.
    std::vector<int> PlayerScoredPucks;
    /// The timer ring's fill, from 0 to 1.
    float PlayerTimer = 1;
    bool IsRedScored = false;
    bool IsRedPreScored = false;

    JSON_FIELDS(PlayerScore, PlayerScoredPucks, PlayerTimer, IsRedScored, IsRedPreScored)
};

}  // namespace Pelvar
