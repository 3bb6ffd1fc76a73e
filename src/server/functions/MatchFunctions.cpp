#include "protocol/Refusals.h"
#include "server/functions/Entry.h"
#include "server/functions/Function.h"
#include "server/players/Boards.h"

namespace server {
namespace {

namespace refusals = protocol::refusals;

constexpr int PucksOnTheBoard = 19;
constexpr int MostPowderUses = 3;

HttpResponse EnterGame(Call& call) {
    const Pelvar::PVL_Tier* tier = call.Store.GameData().FindTier(call.Form.Id("tierId"));
    if (!tier) throw Refusal(refusals::EnterGame::UnknownTier, "There is no such tier.");
    Player& me = call.Me();
    me.Spend(tier->Price, "EnterGame " + tier->Id, refusals::EnterGame::TooFewCoins);
    if (auto previous = Entry::Load(call)) previous->CloseAsLossIfOpen(me);
    Entry{tier->Id, tier->Price, tier->Reward}.Save(call);
    ++me.Stats.Games;
    me.Stats.IsInGame = true;
    return {};
}

void PayWin(Call& call, Entry& entry, int pucks, int mostPucksInATurn) {
    entry.Result = Entry::Outcome::Won;
    entry.Save(call);

    Player& me = call.Me();
    me.Award(entry.Reward, "WinGame " + entry.TierId);
    Pelvar::ProfileStats& stats = me.Stats;
    stats.IsInGame = false;
    ++stats.Wins;
    stats.MaxWinningStreak = std::max(stats.MaxWinningStreak, ++stats.CurrentWinningStreak);
    stats.TotalPucks += pucks;
    stats.MaxPucksPerTurn = std::max(stats.MaxPucksPerTurn, mostPucksInATurn);
    Boards(call.Store).RecordWin(me, entry.Reward);
}

HttpResponse WinGame(Call& call) {
    // Counts are capped, not refused: a wrong statistic should not cost a winner the prize.
    const auto pucks = [&](std::string_view field) {
        return std::min(call.Form.Integer(field, 0, std::numeric_limits<int>::max()), PucksOnTheBoard);
    };
    const int total = pucks("totalPucks");
    const int mostInATurn = pucks("maxPucksPerTurn");
    call.Form.Seconds("matchDuration");

    auto entry = Entry::Load(call);
    if (!entry || entry->TierId != call.Form.Id("tierId") || entry->Result == Entry::Outcome::Lost) {
        throw Refusal(refusals::WinGame::NoStakePaid, "No stake was paid for this match.");
    }
    // Otherwise this is a retry, which is answered like the first call.
    if (entry->Result == Entry::Outcome::Open) PayWin(call, *entry, total, mostInATurn);
    return HttpResponse::Json(base::JsonValue().Set("NewPlayerStats", call.Me().Stats));
}

HttpResponse LoseGame(Call& call) {
    const std::string& nemesis = call.Form.OptionalId("nemesisId");
    Player& me = call.Me();
    if (auto entry = Entry::Load(call)) {
        entry->CloseAsLossIfOpen(me);
        entry->Save(call);
    }
    me.Stats.CurrentWinningStreak = 0;
    if (nemesis != me.Id && Player::Exists(call.Store, nemesis)) me.SetProfileField("Nemesis", nemesis);
    return {};
}

HttpResponse UsePowder(Call& call) {
    const int uses = call.Form.Integer("uses", 1, MostPowderUses);
    int& left = call.Me().Stats.PowderUses;
    left = std::max(0, left - uses);
    return {};
}

}  // namespace

std::vector<Function> MatchFunctions() {
    return {{"EnterGame", EnterGame}, {"WinGame", WinGame}, {"LoseGame", LoseGame}, {"UsePowder", UsePowder}};
}

}  // namespace server
