#include <limits>

#include "base/Utf8.h"
#include "protocol/Refusals.h"
#include "protocol/functions/Tournaments.h"
#include "server/functions/Entry.h"
#include "server/functions/Function.h"
#include "server/tournaments/Tournament.h"
#include "server/tournaments/TournamentMatch.h"

namespace server {
namespace {

namespace fn = protocol::functions;
namespace json = base::json;
namespace refusals = protocol::refusals::Tournaments;

/// What one list may ask for: more than the remote configuration ever names.
constexpr std::size_t MostListedTournaments = 50;
/// Each of the name, e-mail and phone of a registration.
constexpr int LongestContactField = 100;
/// A match's score as the client tells it, which counts only for telling a draw.
constexpr int HighestMatchScore = 1'000'000;

std::vector<std::string> ListedIds(const std::string& text) {
    const auto list = base::JsonValue::Parse(text);
    if (!list || !json::IsArray(**list) || json::Elements(**list).size() > MostListedTournaments)
        throw Refusal(status::BadRequest, "The tournaments are a JSON array of ids.");
    std::vector<std::string> ids;
    for (const base::Json* element : json::Elements(**list)) {
        const auto id = json::AsString(*element);
        if (!id || !IsId(*id)) throw Refusal(status::BadRequest, "A tournament id is malformed.");
        ids.push_back(*id);
    }
    return ids;
}

/// Unknown and unopened tournaments are left out: the game lists what it is given.
HttpResponse GetActiveTournamentList(Call& call) {
    Pelvar::TournamentsInfo answer;
    for (const std::string& id : ListedIds(call.Form.Text(fn::GetActiveTournamentList::ActiveTournaments))) {
        const auto tournament = Tournament::Find(call.Store, id);
        if (tournament && tournament->IsOpen()) answer.Tournaments.push_back(tournament->Info());
    }
    return HttpResponse::Json(answer);
}

std::string ContactField(Call& call, std::string_view name) {
    std::string text = base::WithoutUndrawable(call.Form.Text(name));
    if (base::Utf16Length(text) > LongestContactField)
        throw Refusal(status::BadRequest, "A registration field is too long.");
    return text;
}

HttpResponse TournamentRegister(Call& call) {
    Tournament tournament = Tournament::RequireOpen(call.Store, call.Form.Id(fn::TournamentId));
    const std::string name = ContactField(call, fn::TournamentRegister::PlayerName);
    const std::string email = ContactField(call, fn::TournamentRegister::Email);
    const std::string phone = ContactField(call, fn::TournamentRegister::Phone);
    const JDateTime now = call.Store.Now();
    if (tournament.StatsOf(call.UserId))
        throw Refusal(refusals::AlreadyRegistered, "The player has registered already.");
    if (tournament.Lobby.HasStarted(now) || tournament.Lobby.IsOver(now))
        throw Refusal(refusals::RegistrationClosed, "Registration has closed.");
    if (tournament.Lobby.IsFull() || tournament.Lobby.RegisteredPlayerCount >= Tournament::MostPlayers)
        throw Refusal(refusals::Full, "The tournament is full.");
    Player& me = call.Me();
    if (tournament.Data.IsVIPOnly && !me.IsVip())
        throw Refusal(refusals::VipOnly, "The tournament is for VIP players.");
    if (tournament.Data.RequireUserData) {
        if (base::Trim(name).empty() || base::Trim(email).empty() || base::Trim(phone).empty())
            throw Refusal(status::BadRequest, "The tournament asks for a name, an e-mail and a phone.");
        tournament.SaveContact(call.UserId, name, email, phone);
    }
    if (tournament.Data.EntryFee > 0)
        me.Spend(tournament.Data.EntryFee, "TournamentRegister " + tournament.Id, refusals::TooFewCoins);

    const Pelvar::TournamentPlayerStats stats;
    tournament.SaveStats(call.UserId, stats);
    ++tournament.Lobby.RegisteredPlayerCount;
    tournament.SaveLobby();
    tournament.Place(me, stats.Score);
    return HttpResponse::Json(stats);
}

/// The client retries until it hears an answer, so entering the room of the latest match again only
/// answers again.
HttpResponse TournamentEnterGame(Call& call) {
    Tournament tournament = Tournament::RequireOpen(call.Store, call.Form.Id(fn::TournamentId));
    Pelvar::TournamentPlayerStats stats = tournament.RequireStats(call.UserId);
    const JDateTime now = call.Store.Now();
    auto previous = TournamentMatch::Load(call);
    const auto room = call.Sittings.Latest(call.UserId, now);
    if (!room || room->Seats != 2)
        throw Refusal(refusals::NoMatchPlayed, "The player sits at no table of two.");
    if (previous && previous->TournamentId == tournament.Id && previous->RoomId == room->RoomId)
        return HttpResponse::Json(stats);

    if (!tournament.Lobby.HasStarted(now) || tournament.Lobby.IsOver(now))
        throw Refusal(refusals::NotRunning, "The tournament is not being played.");
    if (!tournament.Data.AllowsAnotherMatch(stats.MatchesEntered))
        throw Refusal(refusals::NoMatchesLeft, "The player has played all of his matches.");
    // An open match that the player has left without a word was lost.
    TournamentMatch match{.TournamentId = tournament.Id, .RoomId = room->RoomId, .Since = now};
    match.Save(call);
    ++stats.MatchesEntered;
    tournament.SaveStats(call.UserId, stats);
    return HttpResponse::Json(stats);
}

/// The opponent's record of this match, if he entered it too: a tournament seats no bots, so a table that
/// one player sits at alone is no match of it.
std::optional<TournamentMatch> OpponentsMatch(Call& call, const TournamentMatch& mine,
                                              const std::string& opponentId) {
    constexpr auto MostEntryGap = std::chrono::milliseconds(std::chrono::minutes(2)).count();
    if (opponentId.empty() || opponentId == call.UserId) return std::nullopt;
    auto theirs = TournamentMatch::LoadOf(call.Store, opponentId);
    if (!theirs || theirs->TournamentId != mine.TournamentId || theirs->RoomId != mine.RoomId ||
        std::abs(theirs->Since.value - mine.Since.value) > MostEntryGap)
        return std::nullopt;
    return theirs;
}

/// A win counts as `WinGame` pays one: at a table that the player sat in for this match, for long enough,
/// and for at most the two players of the table, who are both winners of a draw.
bool MayCountWin(Call& call, const TournamentMatch& match, bool metOpponent) {
    constexpr int MostWinners = 2;
    const JDateTime now = call.Store.Now();
    const auto least = std::chrono::milliseconds(Entry::LeastMatchTime).count();
    return now >= match.Since.AddMilliseconds(least) && metOpponent &&
           call.Sittings.AdmitWinner(match.RoomId, MostWinners, call.UserId, match.Since, now);
}

/// Whether the opponent's report of a win denies this one: both win only a draw, and only the same draw.
bool Denies(const TournamentMatch& theirs, const TournamentMatch& mine) {
    const bool sameDraw = mine.MyScore == mine.OtherScore && theirs.MyScore == mine.OtherScore &&
                          theirs.OtherScore == mine.MyScore;
    return theirs.Result == TournamentMatch::Outcome::Won && !sameDraw;
}

/// Neither of two wins that deny each other counts, whichever came first: else a player who reports a win
/// before his opponent has finished would take every match. The standings are final at the end, so a
/// dispute told after it only goes to the operator.
void Dispute(Call& call, Tournament& tournament, TournamentMatch& mine, TournamentMatch theirs,
             const std::string& opponentId) {
    tournament.RecordDispute(mine.RoomId, {opponentId, theirs.MyScore, theirs.OtherScore},
                             {call.UserId, mine.MyScore, mine.OtherScore});
    mine.Result = TournamentMatch::Outcome::Disputed;
    mine.Save(call);
    if (!tournament.Lobby.IsOver(call.Store.Now())) {
        Player& opponent = call.Other(opponentId);
        Pelvar::TournamentPlayerStats stats = tournament.RequireStats(opponentId);
        stats.Score -= theirs.Points;
        tournament.SaveStats(opponentId, stats);
        tournament.Place(opponent, stats.Score);
        if (theirs.CountedAsWinner) {
            --tournament.Lobby.WonPlayersCount;
            tournament.SaveLobby();
            opponent.ForgetClaim("TournamentWin " + tournament.Id);
        }
        theirs.Points = 0;
        theirs.CountedAsWinner = false;
    }
    theirs.Result = TournamentMatch::Outcome::Disputed;
    theirs.SaveOf(call.Store, opponentId);
}

HttpResponse TournamentExitGame(Call& call) {
    namespace form = fn::TournamentExitGame;
    const bool won = call.Form.Integer(form::Status, 0, 1) == 1;
    const std::string& opponentId = call.Form.OptionalId(form::OpponentId);
    const int myScore = call.Form.Integer(form::MyScore, 0, HighestMatchScore);
    const int otherScore = call.Form.Integer(form::OtherScore, 0, HighestMatchScore);
    Tournament tournament = Tournament::RequireOpen(call.Store, call.Form.Id(fn::TournamentId));
    Pelvar::TournamentPlayerStats stats = tournament.RequireStats(call.UserId);
    auto match = TournamentMatch::Load(call);
    if (!match || match->TournamentId != tournament.Id)
        throw Refusal(refusals::NoMatchPlayed, "The player entered no match of this tournament.");
    // Otherwise a retry, or the report of a match that was closed as lost or disputed, which changes nothing.
    if (match->Result != TournamentMatch::Outcome::Open) return HttpResponse::Json(stats);
    const auto theirs = won ? OpponentsMatch(call, *match, opponentId) : std::nullopt;
    if (won && !MayCountWin(call, *match, theirs.has_value()))
        throw Refusal(refusals::NoMatchPlayed, "No match was played that this player can have won.");

    match->MyScore = myScore;
    match->OtherScore = otherScore;
    if (won && Denies(*theirs, *match)) {
        Dispute(call, tournament, *match, *theirs, opponentId);
        return HttpResponse::Json(stats);
    }
    match->Result = won ? TournamentMatch::Outcome::Won : TournamentMatch::Outcome::Lost;
    Player& me = call.Me();
    if (won && me.ClaimOnce("TournamentWin " + tournament.Id)) {
        match->CountedAsWinner = true;
        ++tournament.Lobby.WonPlayersCount;
        tournament.SaveLobby();
    }
    // The standings are final at the end, since prizes may have been claimed from them.
    if (!tournament.Lobby.IsOver(call.Store.Now()))
        match->Points = tournament.Data.PointsFor(won, myScore, otherScore);
    match->Save(call);
    stats.Score += match->Points;
    tournament.SaveStats(call.UserId, stats);
    tournament.Place(me, stats.Score);
    return HttpResponse::Json(stats);
}

/// The ready mark is the game's alone, which clears its own; this changes nothing, and answers the standing
/// of a registered player as it is.
HttpResponse TournamentPlayerResetReady(Call& call) {
    Tournament tournament = Tournament::RequireOpen(call.Store, call.Form.Id(fn::TournamentId));
    return HttpResponse::Json(tournament.RequireStats(call.UserId));
}

/// Refuses unless the tournament is over and the player has won a tier that he has not claimed.
Pelvar::RewardTier RequireUnclaimedTier(Call& call, Tournament& tournament,
                                        const Pelvar::TournamentPlayerStats& stats) {
    if (!tournament.Lobby.IsOver(call.Store.Now()))
        throw Refusal(refusals::NotOver, "The tournament is still running.");
    // Registering alone wins nothing, even a tier whose target is zero.
    const auto tier = stats.MatchesEntered > 0 ? tournament.TierOf(call.UserId) : std::nullopt;
    if (!tier) throw Refusal(refusals::NoPrize, "The player won no prize.");
    if (stats.ClaimedPrize) throw Refusal(refusals::AlreadyClaimed, "The prize has been claimed.");
    return *tier;
}

/// Any answer of 200 offers the prize, so a claimed prize is refused here too.
HttpResponse TournamentGetPlayerRewardTier(Call& call) {
    Tournament tournament = Tournament::RequireOpen(call.Store, call.Form.Id(fn::TournamentId));
    const Pelvar::TournamentPlayerStats stats = tournament.RequireStats(call.UserId);
    return HttpResponse::Json(RequireUnclaimedTier(call, tournament, stats));
}

HttpResponse TournamentClaimRewards(Call& call) {
    Tournament tournament = Tournament::RequireOpen(call.Store, call.Form.Id(fn::TournamentId));
    Pelvar::TournamentPlayerStats stats = tournament.RequireStats(call.UserId);
    const Pelvar::RewardTier tier = RequireUnclaimedTier(call, tournament, stats);
    Player& me = call.Me();
    if (!me.ClaimOnce("TournamentPrize " + tournament.Id))
        throw Refusal(refusals::AlreadyClaimed, "The prize has been claimed.");
    std::vector<Prize> prizes;
    for (const Pelvar::PrizeItem& prize : tier.Prizes) prizes.push_back({prize.Id, prize.Amount});
    me.Grant(prizes, "TournamentClaimRewards " + tournament.Id);
    stats.ClaimedPrize = true;
    tournament.SaveStats(call.UserId, stats);
    return HttpResponse::Json(tier);
}

}  // namespace

std::vector<Function> TournamentFunctions() {
    return {{fn::GetActiveTournamentList::Name, GetActiveTournamentList, Function::Access::Anyone},
            {fn::TournamentRegister::Name, TournamentRegister},
            {fn::TournamentEnterGame::Name, TournamentEnterGame},
            {fn::TournamentExitGame::Name, TournamentExitGame},
            {fn::TournamentPlayerResetReady::Name, TournamentPlayerResetReady},
            {fn::TournamentGetPlayerRewardTier::Name, TournamentGetPlayerRewardTier},
            {fn::TournamentClaimRewards::Name, TournamentClaimRewards}};
}

}  // namespace server
