#include <limits>

#include "protocol/Refusals.h"
#include "protocol/functions/Match.h"
#include "protocol/rooms/GameType.h"
#include "protocol/tree/Player.h"
#include "server/functions/Entry.h"
#include "server/functions/Function.h"
#include "server/functions/Referrals.h"
#include "server/players/Boards.h"
#include "server/tournaments/TournamentMatch.h"

namespace server {

namespace db = protocol::tree;
namespace {

namespace fn = protocol::functions;
namespace refusals = protocol::refusals;

constexpr int PucksOnTheBoard = 19;
constexpr int MostPowderUses = 3;

/// A tie of two seats pays both, and a team pays both of its players.
int MostWinners(const Sitting& room) {
    if (room.Seats == 2 || room.GameType == static_cast<int>(protocol::RoomGameType::Teams)) return 2;
    return 1;
}

/// What the player's card showed him, if the table had that price until lately: he may have chosen it
/// before a change and been seated after. Any other price is the client's mistake, and the present one holds.
FormerStakes::Stake StakeOf(Call& call, const Pelvar::PVL_Tier& tier) {
    const auto shown = call.Form.OptionalInteger(fn::EnterGame::Price, 0, std::numeric_limits<int>::max());
    if (shown && *shown != tier.Price) {
        if (const auto former = call.Store.FormerStake(tier.Id, *shown)) return *former;
    }
    return {tier.Price, tier.Reward};
}

HttpResponse EnterGame(Call& call) {
    const Pelvar::PVL_Tier* tier = call.Store.GameData().FindTier(call.Form.Id(fn::EnterGame::TierId));
    if (!tier) throw Refusal(refusals::EnterGame::UnknownTier, "There is no such tier.");
    const FormerStakes::Stake stake = StakeOf(call, *tier);
    Player& me = call.Me();
    me.Spend(stake.Price, "EnterGame " + tier->Id, refusals::EnterGame::TooFewCoins);
    auto previous = Entry::Load(call);
    if (previous) previous->CloseAsLossIfOpen(call);

    Entry entry{.TierId = tier->Id, .Price = stake.Price, .Reward = stake.Reward, .Since = call.Store.Now()};
    entry.LastRoomId = previous ? previous->LastRoomId : "";
    const auto room = call.Sittings.Latest(call.UserId, entry.Since);
    if (room && room->RoomId != entry.LastRoomId) {
        entry.RoomId = entry.LastRoomId = room->RoomId;
        entry.MostWinners = MostWinners(*room);
    }
    entry.Save(call);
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
    Referrals::PayIfDue(call);
}

/// Played in a room that the caller sat in for this entry, for long enough, and one of the winners that the
/// room can have. The rooms know no more: who won and the counts are the caller's word.
bool MayBePaid(Call& call, const Entry& entry) {
    const JDateTime now = call.Store.Now();
    return entry.WasPlayed(now) &&
           call.Sittings.AdmitWinner(entry.RoomId, entry.MostWinners, call.UserId, entry.Since, now);
}

HttpResponse WinGame(Call& call) {
    // Counts are capped, not refused: a wrong statistic should not cost a winner the prize.
    const auto pucks = [&](std::string_view field) {
        return std::min(call.Form.Integer(field, 0, std::numeric_limits<int>::max()), PucksOnTheBoard);
    };
    const int total = pucks(fn::WinGame::TotalPucks);
    const int mostInATurn = pucks(fn::WinGame::MostPucksInATurn);
    call.Form.Seconds(fn::WinGame::MatchDuration);

    auto entry = Entry::Load(call);
    if (!entry || entry->TierId != call.Form.Id(fn::WinGame::TierId) ||
        entry->Result == Entry::Outcome::Lost) {
        throw Refusal(refusals::WinGame::NoStakePaid, "No stake was paid for this match.");
    }
    // Otherwise this is a retry, which is answered like the first call.
    if (entry->Result == Entry::Outcome::Open) {
        if (!MayBePaid(call, *entry))
            throw Refusal(refusals::WinGame::NoStakePaid, "No match was played for this stake.");
        PayWin(call, *entry, total, mostInATurn);
    }
    return HttpResponse::Json(base::JsonValue().Set("NewPlayerStats", call.Me().Stats));
}

HttpResponse LoseGame(Call& call) {
    const std::string& nemesis = call.Form.OptionalId(fn::LoseGame::NemesisId);
    Player& me = call.Me();
    if (auto entry = Entry::Load(call)) {
        entry->CloseAsLossIfOpen(call);
        entry->Save(call);
    }
    TournamentMatch::CloseAsLossIfOpen(call);
    me.Stats.CurrentWinningStreak = 0;
    if (nemesis != me.Id && Player::Exists(call.Store, nemesis))
        me.SetProfileField(db::player::Nemesis, nemesis);
    return {};
}

HttpResponse UsePowder(Call& call) {
    const int uses = call.Form.Integer(fn::UsePowder::Uses, 1, MostPowderUses);
    int& left = call.Me().Stats.PowderUses;
    left = std::max(0, left - uses);
    return {};
}

}  // namespace

std::vector<Function> MatchFunctions() {
    return {{fn::EnterGame::Name, EnterGame},
            {fn::WinGame::Name, WinGame},
            {fn::LoseGame::Name, LoseGame},
            {fn::UsePowder::Name, UsePowder}};
}

}  // namespace server
