#include "server/functions/Entry.h"

namespace server {

std::optional<Entry> Entry::Load(Call& call) {
    const auto text =
        call.Store.Sql.QueryText("SELECT entry FROM entries WHERE user = :user", {{":user", call.UserId}});
    return text ? base::FromJson<Entry>(*text) : std::nullopt;
}

void Entry::Save(Call& call) const {
    call.Store.Sql.Execute(
        "INSERT INTO entries VALUES (:user, :entry) ON CONFLICT DO UPDATE SET entry = :entry",
        {{":user", call.UserId}, {":entry", base::ToJson(*this)}});
}

void Entry::CloseAsLossIfOpen(Player& player) {
    if (Result != Outcome::Open) return;
    Result = Outcome::Lost;
    player.Stats.CurrentWinningStreak = 0;
    player.Stats.IsInGame = false;
}

}  // namespace server
