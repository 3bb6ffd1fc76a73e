#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "server/functions/Call.h"

namespace server {

/// The caller's latest paid match. It keeps the stakes of its time, whatever the game data says later.
struct Entry {
    enum class Outcome { Open, Won, Lost };

    /// How long after its stake a match can end at the soonest. The start is announced first, and the
    /// nineteen pucks take shot after shot, each of which rolls until everything lies still: even a bot
    /// match that one player clears alone lasts longer than this.
    static constexpr std::chrono::seconds LeastMatchTime{20};

    std::string TierId;
    int Price = 0;
    int Reward = 0;
    Outcome Result = Outcome::Open;
    bool BonusClaimed = false;
    /// When the stake was paid.
    JDateTime Since;
    /// The room in which this match is played, if the player sat in one for it.
    std::string RoomId;
    /// Whom that room may pay as winners.
    int MostWinners = 0;
    /// The room of this entry or of an earlier one: no room serves two entries in a row.
    std::string LastRoomId;

    static std::optional<Entry> Load(Call& call);
    void Save(Call& call) const;

    /// Played in a room, and long enough for its result to stand.
    bool WasPlayed(JDateTime now) const;
    /// An ordinary loser reports nothing, so an entry that is still open when the player moves on was a loss.
    void CloseAsLossIfOpen(Call& call);

    JSON_FIELDS(TierId, Price, Reward, Result, BonusClaimed, Since, RoomId, MostWinners, LastRoomId)
};

}  // namespace server
