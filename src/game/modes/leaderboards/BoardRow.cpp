/*
 * Turns leaderboard rows of the database into entry records. Fields that are missing or unreadable
 * become empty text or 0, so a damaged row still gives an entry.
 */
#include "game/modes/leaderboards/BoardRow.h"

#include <algorithm>

#include "base/Format.h"

namespace Pelvar {
namespace {

std::string TextAt(const hosted::Snapshot& row, std::string_view key) {
    return row.Child(key).As<std::string>().value_or("");
}

std::int64_t NumberAt(const hosted::Snapshot& row, std::string_view key) {
    // The number may be stored as a number or as text: "1200" gives 1200, and text that does not
    // parse gives 0.
    if (const auto number = row.Child(key).As<std::int64_t>()) return *number;
    return base::ParseInt64(TextAt(row, key)).value_or(0);
}

}  // namespace

LeaderBoardEntry BoardRow::ToEntry(const hosted::Snapshot& row) {
    return {.UserId = TextAt(row, "0"),
            .Score = NumberAt(row, ScoreKey),
            .DisplayName = TextAt(row, "2"),
            .AvatarUrl = TextAt(row, "3"),
            .VIPUntil = {NumberAt(row, "4")}};
}

// Key "4" is read as the bundle id here, so the VIPUntil that ToEntry takes from the same key is
// not passed on.
TopWinnerEntry BoardRow::ToWinner(const hosted::Snapshot& row) {
    const LeaderBoardEntry entry = ToEntry(row);
    return {.UserId = entry.UserId,
            .Score = static_cast<int>(std::clamp<std::int64_t>(entry.Score, INT32_MIN, INT32_MAX)),
            .DisplayName = entry.DisplayName,
            .AvatarUrl = entry.AvatarUrl,
            .BundleId = TextAt(row, "4")};
}

}  // namespace Pelvar
