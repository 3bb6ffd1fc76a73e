/*
 * Keeps one JSON row per user for the latest entry, which each save replaces, and settles an open
 * entry as lost, ending the player's streak.
 */
#include "server/functions/Entry.h"

#include "server/functions/Referrals.h"

namespace server {

std::optional<Entry> Entry::Load(Call& call) {
    const auto text =
        call.Store.Sql.QueryText("SELECT entry FROM entries WHERE user = :user", {{":user", call.UserId}});
    return text ? base::FromJson<Entry>(*text) : std::nullopt;
}

void Entry::Save(Call& call) const {
    call.Store.Sql.Execute(
        "INSERT INTO entries VALUES (:user, :entry) ON CONFLICT (user) DO UPDATE SET entry = excluded.entry",
        {{":user", call.UserId}, {":entry", base::ToJson(*this)}});
}

bool Entry::WasPlayed(JDateTime now) const {
    const auto least = std::chrono::milliseconds(LeastMatchTime).count();
    return !RoomId.empty() && now >= Since.AddMilliseconds(least);
}

// Changes this object and leaves saving to the caller: LoseGame saves it, while EnterGame writes
// the new entry over it.
void Entry::CloseAsLossIfOpen(Call& call) {
    if (Result != Outcome::Open) return;
    Result = Outcome::Lost;
    Player& player = call.Me();
    player.Stats.CurrentWinningStreak = 0;
    player.Stats.IsInGame = false;
    if (WasPlayed(call.Store.Now())) Referrals::PayIfDue(call);
}

}  // namespace server
