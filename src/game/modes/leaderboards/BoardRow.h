#pragma once

#include "game/modes/leaderboards/TopWinnerEntry.h"
#include "hosted/database/Snapshot.h"
#include "records/LeaderBoardEntryHolder.h"

namespace Pelvar {

/// A board's row in the database, whose keys are "0" to "4". A number that cannot be read is 0.
struct BoardRow {
    static constexpr const char* ScoreKey = "1";

    static LeaderBoardEntry ToEntry(const hosted::Snapshot& row);
    static TopWinnerEntry ToWinner(const hosted::Snapshot& row);
};

}  // namespace Pelvar
