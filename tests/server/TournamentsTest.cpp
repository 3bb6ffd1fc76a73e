/*
 * Plays tournaments through the server's calls, from registration over matches to prizes, and
 * checks both the answers and what the store holds afterwards. The fixture puts a cup that starts
 * soon in place of the seeded one, and its helpers move the clock, seat two players at a table and
 * report results. The order matters: players register before the start, enter a match while
 * seated, let match time pass and then report. Several tests repeat calls, at once or after a
 * restart, to show that fees, scores and prizes count once. The last test checks the choice of
 * prize tiers without a server.
 */
#include <gmock/gmock.h>

#include <deque>
#include <future>
#include <regex>

#include "base/Files.h"
#include "base/Picture.h"
#include "protocol/Refusals.h"
#include "records/Tournaments.h"
#include "server/RoomSeat.h"
#include "server/ServerTest.h"
#include "server/database/Rules.h"
#include "server/operator/Tournaments.h"
#include "server/players/Profiles.h"

namespace {

using protocol::FormFields;
using testing::ElementsAre;
namespace refusals = protocol::refusals::Tournaments;

constexpr std::string_view Cup = "Winter_Cup";
// What a registration costs in coins. It is not the tier's price of 1000, which comes from the
// game data.
constexpr int Fee = 500;

class Tournaments : public ServerTest {
protected:
    /// A new server's cup takes registrations for days; these tests start it within minutes, as an operator
    /// may, so that the players' tokens outlast the wait.
    Tournaments() {
        // Changes nothing in the seeded cup but creates it again with the near start that Change
        // gives it.
        Change([](Pelvar::TournamentInfo&) {});
    }

    // Puts the tournament's id before the fields of the call, since the calls about a cup name it
    // in the form.
    static FormFields Of(const FormFields& more = {}, std::string_view id = Cup) {
        FormFields fields{{"tournamentId", std::string(id)}};
        fields.insert(fields.end(), more.begin(), more.end());
        return fields;
    }
    static FormFields Contact() {
        return {{"name", "Dana"}, {"email", "dana@example.org"}, {"phone", "+15550100"}};
    }

    // Goes through Post without a player, because the list is open to anyone.
    Reply List(const std::string& ids) const {
        return Post("/functions/GetActiveTournamentList/", {{"activeTournaments", ids}});
    }
    Reply Register(const TestPlayer& player, std::string_view id = Cup) const {
        return Call(player, "TournamentRegister", Of(Contact(), id));
    }
    // An empty key makes a plain call. With a key, a repeated call is meant to get its first
    // answer again.
    Reply EnterMatch(const TestPlayer& player, const std::string& key = {}) const {
        return Call(player, "TournamentEnterGame", Of(), key);
    }
    // Reports one player's own view of a match: myScore is the caller's. The opponent is taken to
    // be the other of Me and Rival, so other players can't use this helper for a real match.
    Reply Exit(const TestPlayer& player, bool won, int myScore = 5, int otherScore = 2,
               const std::string& key = {}) const {
        return Call(player, "TournamentExitGame",
                    Of({{"status", won ? "1" : "0"},
                        {"opponentId", player.Id == Me.Id ? Rival.Id : Me.Id},
                        {"myScore", std::to_string(myScore)},
                        {"otherScore", std::to_string(otherScore)}}),
                    key);
    }
    // Throws if the body isn't a standing, so a refused call fails the test here instead of
    // passing as zeros.
    static Pelvar::TournamentPlayerStats StandingIn(const Reply& reply) {
        return base::FromJson<Pelvar::TournamentPlayerStats>(reply.Body).value();
    }
    Pelvar::LobbyStats Lobby() {
        return Store.Tree.Read<Pelvar::LobbyStats>(server::Path("Tournament_V2") / Cup / "LobbyStats");
    }
    /// The ids of the standings, from the first.
    std::vector<std::string> Standings() {
        std::vector<std::string> ids;
        const base::JsonValue rows = Store.Tree.Get("Tournament_V2/Winter_Cup/Leaderboards/Current");
        // Each row is itself a list whose first element is the player's id. A row without a text
        // there gives an empty id, which no expected list holds.
        for (const base::Json* row : base::json::Elements(*rows))
            ids.push_back(base::json::AsString(*base::json::Elements(*row).at(0)).value_or(""));
        return ids;
    }
    // Moves the clock by 11 * 60'000 = 660'000 ms, eleven minutes, just past the start that Change
    // sets with its 10.
    void Start() { Time += 11 * 60'000; }
    // Ends the cup by the operator's hand, so the clock and the players' tokens stay as they are.
    void End() {
        Store.Transact([&] { server::Operator::CloseTournament(Store, std::string(Cup)); });
    }
    /// Changes the seeded tournament before anyone registers.
    void Change(const std::function<void(Pelvar::TournamentInfo&)>& change) {
        // Reads the seed file anew each time, so changes don't add up: a second call starts from
        // the file's values, not from those of the first.
        auto info =
            base::FromJson<Pelvar::TournamentInfo>(*base::ReadFile(base::AssetPath("seed/tournament.json")))
                .value();
        change(info);
        Store.Transact([&] { server::Operator::CreateTournament(Store, base::ToJson(info), {10, 24}); });
    }

    /// Both sit down at one table of two, as the tournament's queue seats them, and enter the match, which
    /// takes the table off the list.
    void Meet(const TestPlayer& one, const TestPlayer& other) {
        RoomSeat first(Url, one);
        RoomSeat second(Url, other);
        // A failed ASSERT leaves this helper but not the test that called it, which goes on with
        // the failure recorded.
        ASSERT_TRUE(second.Join(first.Create(2, 0)));
        first.Hide();
        ASSERT_EQ(EnterMatch(one).Status, 200);
        ASSERT_EQ(EnterMatch(other).Status, 200);
        // A win reported right after entering is refused as too short, so time must pass before
        // either player reports.
        PassMatch();
    }
    // The winner reports first and the loser agrees, so the result stands: three points for the
    // winner and none for the loser.
    void Play(const TestPlayer& winner, const TestPlayer& loser) {
        Meet(winner, loser);
        ASSERT_EQ(Exit(winner, true).Status, 200);
        ASSERT_EQ(Exit(loser, false).Status, 200);
    }

    TestPlayer Me = NewPlayer("Dana");
    TestPlayer Rival = NewPlayer("Rami");
};

TEST_F(Tournaments, TheListHoldsTheOpenTournamentsAskedForWithTheirPicturesForAnyone) {
    // Creates a second cup beside the first. It exists in the store, yet the list must leave it
    // out, as it must leave out Nowhere, without failing the request.
    Change([](Pelvar::TournamentInfo& info) { info.TournamentId = "Hidden_Cup"; });
    const Reply reply = List(R"(["Winter_Cup", "Hidden_Cup", "Nowhere"])");
    ASSERT_EQ(reply.Status, 200);
    const auto listed = base::FromJson<Pelvar::TournamentsInfo>(reply.Body).value();
    ASSERT_EQ(listed.Tournaments.size(), 1u);
    const Pelvar::TournamentInfo& cup = listed.Tournaments[0];
    EXPECT_EQ(cup.TournamentId, Cup);
    EXPECT_EQ(cup.Data.Tier.Price, 1000) << "the game data's table";
    // Every rule must come in both languages; the operator's test below shows that an uneven pair
    // is refused.
    EXPECT_EQ(cup.Data.RulesHi.size(), cup.Data.RulesEn.size());
    EXPECT_TRUE(cup.LobbyStats.CanRegister(Store.Now()));
    EXPECT_TRUE(cup.Data.HasReward);

    // The configuration that clients read must agree with the list: one active tournament,
    // although two are stored.
    const auto configured =
        base::FromJson<Pelvar::RC_Tournaments>(Store.Configuration().at("Tournament_V2")).value();
    ASSERT_EQ(configured.ActiveTournaments.size(), 1u);
    EXPECT_TRUE(configured.ActiveTournaments[0].IsActive(Store.Now()));

    for (const char* picture : {"Graphic", "Logo", "ProviderLogo", "Rewards"}) {
        const Reply file = Send("GET", "/files/Tournament/Winter_Cup/" + std::string(picture) + ".png");
        EXPECT_EQ(file.Status, 200) << picture;
        // Decoding proves that the file is a real picture, where the status alone would accept any
        // bytes.
        EXPECT_TRUE(base::Picture::Decode(file.Body)) << picture;
    }
    // The ids must come as a JSON list, and an id that would climb out of its folder is refused as
    // malformed instead of being skipped like an unknown one.
    EXPECT_EQ(List(R"({"Winter_Cup": 1})").Status, 400);
    EXPECT_EQ(List(R"(["../x"])").Status, 400);
}

TEST_F(Tournaments, RegistrationTakesTheFeeOnceAndKeepsTheFormFromOthers) {
    // Has 499 coins against a fee of 500, one too few, and must keep them all after the refusal.
    const TestPlayer poor = NewPlayer("Poor", Fee - 1);
    EXPECT_EQ(Register(poor).Status, refusals::TooFewCoins);
    EXPECT_EQ(StatsOf(poor).Coins, Fee - 1);
    EXPECT_EQ(Call(Me, "TournamentRegister", Of()).Status, 400) << "the cup asks for the form";

    // Six registrations race for the same player. One may win, and the other five must see it and
    // be refused without paying.
    std::vector<std::future<Reply>> attempts;
    for (int i = 0; i < 6; ++i)
        attempts.push_back(std::async(std::launch::async, [&] { return Register(Me); }));
    std::vector<int> statuses;
    for (auto& attempt : attempts) {
        const Reply reply = attempt.get();
        statuses.push_back(reply.Status);
        if (reply.Status == 200) EXPECT_EQ(StandingIn(reply).MatchesEntered, 0);
    }
    EXPECT_EQ(std::ranges::count(statuses, 200), 1);
    EXPECT_EQ(std::ranges::count(statuses, refusals::AlreadyRegistered), 5);
    // One fee of 500 is gone; six would have taken 3000.
    EXPECT_EQ(StatsOf(Me).Coins, StartingCoins - Fee);
    EXPECT_EQ(Lobby().RegisteredPlayerCount, 1);
    EXPECT_THAT(Standings(), ElementsAre(Me.Id));

    const server::Path cup = server::Path("Tournament_V2") / Cup;
    // A player may read his own registration but not another's, while the standings are open to
    // both.
    EXPECT_TRUE(server::Rules::MayRead(Me.Id, cup / "RegisteredUsers" / Me.Id));
    EXPECT_FALSE(server::Rules::MayRead(Rival.Id, cup / "RegisteredUsers" / Me.Id));
    EXPECT_TRUE(server::Rules::MayRead(Rival.Id, cup / "Leaderboards" / "Current"));
    for (const std::string& reader : {Me.Id, Rival.Id}) {
        // The contact details are closed even to the player who gave them. The cup as a whole is
        // closed too, because reading it would give the contacts below it.
        EXPECT_FALSE(server::Rules::MayRead(reader, cup / "Contacts" / Me.Id));
        EXPECT_FALSE(server::Rules::MayRead(reader, cup));
    }
    EXPECT_EQ(Store.Tree.Read<std::string>(cup / "Contacts" / Me.Id / "Phone"), "+15550100");

    // Deleting the profile must also take the player's contact details and his row in the
    // standings.
    Store.Transact([&] { server::Profiles::Delete(Store, Me.Id); });
    EXPECT_FALSE(Store.Tree.Exists(cup / "Contacts" / Me.Id));
    EXPECT_TRUE(Standings().empty());
}

using NewServer = ServerTest;

// Uses the plain fixture, as the one above would replace the new server's own cup with one that
// starts in minutes.
TEST_F(NewServer, ItsCupTakesRegistrationsForDays) {
    // 2 * 24 * 3'600'000 = 172'800'000 ms, two days. The player is made after the jump, so that
    // his token is fresh.
    Time += 2 * 24 * std::int64_t{3'600'000};
    const TestPlayer late = NewPlayer("Late");
    const FormFields form{{"tournamentId", std::string(Cup)},
                          {"name", "Dana"},
                          {"email", "dana@example.org"},
                          {"phone", "+15550100"}};
    EXPECT_EQ(Call(late, "TournamentRegister", form).Status, 200);
}

TEST_F(Tournaments, RegistrationIsRefusedWhenFullForVipOnlyAndOnceStarted) {
    // One place in all, so the second player finds the cup full.
    Change([](Pelvar::TournamentInfo& info) { info.LobbyStats.MaximumPlayerCount = 1; });
    ASSERT_EQ(Register(Me).Status, 200);
    EXPECT_EQ(Register(Rival).Status, refusals::Full);

    // The maximum is set to 0, which stands for no limit: the rival is let in below once he is a
    // VIP.
    Change([](Pelvar::TournamentInfo& info) {
        info.LobbyStats.MaximumPlayerCount = 0;
        info.Data.IsVIPOnly = true;
    });
    EXPECT_EQ(Register(Rival).Status, refusals::VipOnly);
    // Save is what writes the added days to the store; the registration after it reads them from
    // there.
    Store.Transact([&] {
        server::Player vip(Store, Rival.Id);
        vip.AddVipDays(3);
        vip.Save();
    });
    EXPECT_EQ(Register(Rival).Status, 200);

    Start();
    EXPECT_EQ(Register(NewPlayer()).Status, refusals::RegistrationClosed);
    EXPECT_EQ(Register(NewPlayer(), "Nowhere").Status, refusals::UnknownTournament);
    // The rival tried three times, and the refusals for a full cup and for VIP players must not
    // have cost him anything.
    EXPECT_EQ(StatsOf(Rival).Coins, StartingCoins - Fee) << "only the registration paid";
}

TEST_F(Tournaments, MatchesScoreAndReorderTheStandingsOnceEachDespiteRetries) {
    ASSERT_EQ(Register(Me).Status, 200);
    ASSERT_EQ(Register(Rival).Status, 200);
    // The cup hasn't started either, but the missing table is told first. Seated at a table, the
    // same player hears below that it isn't running.
    EXPECT_EQ(EnterMatch(Me).Status, refusals::NoMatchPlayed) << "at no table";
    {
        RoomSeat seat(Url, Me);
        seat.Create(2, 0);
        EXPECT_EQ(EnterMatch(Me).Status, refusals::NotRunning);
    }
    Start();
    // This player has no table as well, so registration is looked at before the table.
    EXPECT_EQ(EnterMatch(NewPlayer()).Status, refusals::NotRegistered);
    {
        RoomSeat alone(Url, Me);
        alone.Create(2, 0);
        ASSERT_EQ(EnterMatch(Me).Status, 200);
        PassMatch();
        // Without an opponent a win could be made up alone, so it is refused. The loss is accepted
        // and the match counts as entered.
        EXPECT_EQ(Exit(Me, true).Status, refusals::NoMatchPlayed) << "a table without the opponent";
        ASSERT_EQ(StandingIn(Exit(Me, false)).MatchesEntered, 1);
    }

    RoomSeat mine(Url, Me);
    RoomSeat theirs(Url, Rival);
    ASSERT_TRUE(theirs.Join(mine.Create(2, 0)));
    // Ten entries at the same table are one match, so the count of a client that retries stays at
    // 1.
    for (int attempt = 0; attempt < 10; ++attempt) EXPECT_EQ(StandingIn(EnterMatch(Rival)).MatchesEntered, 1);
    ASSERT_EQ(EnterMatch(Me).Status, 200);
    EXPECT_EQ(Exit(Rival, true).Status, refusals::NoMatchPlayed) << "too short to be won";
    PassMatch();
    // Repeated reports give the same standing again: 3 points for the win, not 18 after six times.
    for (int attempt = 0; attempt < 6; ++attempt) {
        EXPECT_EQ(StandingIn(Exit(Rival, true)).Score, 3);
        EXPECT_EQ(StandingIn(Exit(Me, false)).Score, 0);
    }
    EXPECT_THAT(Standings(), ElementsAre(Rival.Id, Me.Id));
    EXPECT_EQ(Lobby().WonPlayersCount, 1);

    // Both leave their table, because Play seats them at a new one.
    mine.Leave();
    theirs.Leave();
    Play(Me, Rival);
    // Both have 3 points now. The rival had them first, so the tie leaves him ahead until the next
    // win brings Me to 6.
    EXPECT_THAT(Standings(), ElementsAre(Rival.Id, Me.Id)) << "who reached the score first stays ahead";
    Play(Me, Rival);
    EXPECT_THAT(Standings(), ElementsAre(Me.Id, Rival.Id));

    Meet(Me, Rival);
    // Equal scores make a draw even though the status says won. It gives one point: 6 + 1 = 7 here
    // and 3 + 1 = 4 for the rival.
    ASSERT_EQ(StandingIn(Exit(Me, true, 4, 4)).Score, 7);
    ASSERT_EQ(StandingIn(Exit(Rival, true, 4, 4)).Score, 4) << "a draw counts for both";
    EXPECT_EQ(StatsOf(Me).Coins, StartingCoins - Fee) << "matches are played for no stake";
}

TEST_F(Tournaments, WinsThatDenyEachOtherCountForNeitherAndAreToldToTheOperator) {
    ASSERT_EQ(Register(Me).Status, 200);
    ASSERT_EQ(Register(Rival).Status, 200);
    Start();
    // Resetting the ready mark answers the standing and changes nothing, so it serves here to read
    // the score.
    const auto standing = [&](const TestPlayer& player) {
        return StandingIn(Call(player, "TournamentPlayerResetReady", Of())).Score;
    };
    Meet(Me, Rival);
    // The first word is believed until the opponent speaks, so the 3 points can be taken back.
    ASSERT_EQ(StandingIn(Exit(Me, true, 50, 0)).Score, 3);
    // Both claim the win, so neither gets it: the rival gains nothing, and Me falls back from 3 to
    // 0.
    EXPECT_EQ(StandingIn(Exit(Rival, true, 60, 0)).Score, 0);
    EXPECT_EQ(standing(Me), 0) << "nor the first";
    EXPECT_EQ(Lobby().WonPlayersCount, 0);
    for (const TestPlayer* player : {&Me, &Rival})
        EXPECT_EQ(StandingIn(Exit(*player, true, 70, 0)).Score, 0) << "nor a later word";

    const auto disputes = server::Operator::TournamentDisputes(Store, std::string(Cup));
    ASSERT_EQ(disputes.size(), 1u);
    // The operator is shown both players and the score that the second one claimed, not just that
    // something was wrong.
    for (const std::string& told : {Me.Id, Rival.Id, std::string(R"("MyScore":60)")})
        EXPECT_THAT(disputes[0], testing::HasSubstr(told));

    // A draw counts for both only as both tell it.
    Meet(Me, Rival);
    // A draw of 4:4 gives one point at first. The rival also tells a draw, but 5:5, and the
    // differing scores make it a dispute.
    ASSERT_EQ(StandingIn(Exit(Me, true, 4, 4)).Score, 1);
    EXPECT_EQ(StandingIn(Exit(Rival, true, 5, 5)).Score, 0);
    EXPECT_EQ(standing(Me), 0);

    Play(Me, Rival);
    EXPECT_EQ(standing(Me), 3);
    EXPECT_EQ(Lobby().WonPlayersCount, 1) << "his first win that counted";
    // One dispute for the two wins and one for the two draws. The repeated claims of 70:0 added
    // none.
    EXPECT_EQ(server::Operator::TournamentDisputes(Store, std::string(Cup)).size(), 2u);
}

TEST_F(Tournaments, ResettingTheReadyMarkAnswersTheStandingAndChangesNothing) {
    const auto reset = [this](const TestPlayer& player, std::string_view id = Cup) {
        return Call(player, "TournamentPlayerResetReady", Of({}, id));
    };
    // An unknown cup is told before a missing registration.
    EXPECT_EQ(reset(Me, "No_Such_Cup").Status, refusals::UnknownTournament);
    EXPECT_EQ(reset(Me).Status, refusals::NotRegistered);
    ASSERT_EQ(Register(Me).Status, 200);
    ASSERT_EQ(Register(Rival).Status, 200);
    // Works before the start too, for a player who has entered no match yet.
    EXPECT_EQ(StandingIn(reset(Me)).MatchesEntered, 0);
    Start();
    Play(Me, Rival);
    // Asked three times, since a change to the count or the score might show only on a repeat.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const auto standing = StandingIn(reset(Me));
        EXPECT_EQ(standing.MatchesEntered, 1);
        EXPECT_EQ(standing.Score, 3);
    }
    EXPECT_THAT(Standings(), ElementsAre(Me.Id, Rival.Id));
    Meet(Me, Rival);
    EXPECT_EQ(StandingIn(Exit(Me, false)).MatchesEntered, 2) << "the next match is played as before";
}

TEST_F(Tournaments, AQuitterLosesAndNoPlayerPlaysBeyondTheLimit) {
    Change([](Pelvar::TournamentInfo& info) { info.Data.MaxNumberOfGames = 2; });
    ASSERT_EQ(Register(Me).Status, 200);
    ASSERT_EQ(Register(Rival).Status, 200);
    Start();
    Meet(Me, Rival);
    // Giving up is reported by the general call for a lost game, which must settle the
    // tournament's match as a loss too.
    ASSERT_EQ(Call(Me, "LoseGame", {{"nemesisId", Rival.Id}}).Status, 200);
    EXPECT_EQ(StandingIn(Exit(Me, true)).Score, 0) << "a quitter's later word changes nothing";
    ASSERT_EQ(Exit(Rival, true).Status, 200);

    // The second and last match allowed to either player.
    Meet(Me, Rival);
    {
        RoomSeat third(Url, Me);
        third.Create(2, 0);
        // Entering uses up a match, so a third table is refused while the second match is still
        // open.
        EXPECT_EQ(EnterMatch(Me).Status, refusals::NoMatchesLeft);
    }
    // The limit holds for entering, not for reporting: the match already begun can still be
    // finished.
    EXPECT_EQ(StandingIn(Exit(Rival, false)).MatchesEntered, 2);
}

TEST_F(Tournaments, ThePrizeOfTheReachedTierIsClaimedOnceAfterTheEnd) {
    // Both tiers ask for 3 points. The first has a single place; the second, with 0, has no limit
    // on places.
    Change([](Pelvar::TournamentInfo& info) {
        info.Data.RewardTiers = {{1, 3, {{"Coins", 7000}, {"Striker_Classic_3", -1}}},
                                 {0, 3, {{"Coins", 100}}}};
    });
    // Registers but plays no match, and so ends with 0 points, below the target of either tier.
    TestPlayer idle = NewPlayer();
    for (const TestPlayer* player : {&Me, &Rival, &idle}) ASSERT_EQ(Register(*player).Status, 200);
    Start();
    Play(Me, Rival);
    Play(Rival, Me);
    // After these three matches Me has 6 points and the rival 3.
    Play(Me, Rival);
    EXPECT_EQ(Call(Me, "TournamentGetPlayerRewardTier", Of()).Status, refusals::NotOver);
    // The match is entered before the end and reported after it, so the rival's win must leave him
    // at 3 points.
    Meet(Rival, Me);
    End();
    EXPECT_EQ(StandingIn(Exit(Rival, true)).Score, 3) << "the standings are final at the end";

    // The rival's 3 points reach the first tier as well, but its one place belongs to Me, so he
    // gets the second tier's 100 coins.
    const Reply tier = Call(Rival, "TournamentGetPlayerRewardTier", Of());
    ASSERT_EQ(tier.Status, 200) << "a full tier leaves the next one";
    EXPECT_EQ(base::FromJson<Pelvar::RewardTier>(tier.Body).value().Prizes.at(0).Amount, 100);
    EXPECT_EQ(Call(idle, "TournamentGetPlayerRewardTier", Of()).Status, refusals::NoPrize);
    EXPECT_EQ(Call(idle, "TournamentClaimRewards", Of()).Status, refusals::NoPrize);

    // Six claims race for one prize, and exactly one may be granted.
    std::vector<std::future<int>> claims;
    for (int i = 0; i < 6; ++i)
        claims.push_back(
            std::async(std::launch::async, [&] { return Call(Me, "TournamentClaimRewards", Of()).Status; }));
    int granted = 0;
    for (auto& claim : claims) granted += claim.get() == 200;
    EXPECT_EQ(granted, 1);
    // That the prize was claimed must be known from the store, not from the memory of the running
    // server.
    Restart();
    EXPECT_EQ(Call(Me, "TournamentClaimRewards", Of()).Status, refusals::AlreadyClaimed);
    EXPECT_EQ(Call(Me, "TournamentGetPlayerRewardTier", Of()).Status, refusals::AlreadyClaimed);
    // The fee of 500 paid and the prize of 7000 received once.
    EXPECT_EQ(StatsOf(Me).Coins, StartingCoins - Fee + 7000);
    EXPECT_TRUE(Store.Tree
                    .Read<Pelvar::TournamentPlayerStats>(server::Path("Tournament_V2") / Cup /
                                                         "RegisteredUsers" / Me.Id)
                    .ClaimedPrize);
    EXPECT_EQ(EnterMatch(Me).Status, refusals::NoMatchPlayed);
}

TEST_F(Tournaments, AKeyedCallIsAnsweredAgainAlsoAfterARestart) {
    ASSERT_EQ(Call(Me, "TournamentRegister", Of(Contact()), "register-1").Status, 200);
    Restart();
    // Without the key this repeat would be refused as already registered. With it the first answer
    // comes again, even from a restarted server.
    EXPECT_EQ(Call(Me, "TournamentRegister", Of(Contact()), "register-1").Status, 200);
    ASSERT_EQ(Register(Rival).Status, 200);
    Start();
    Meet(Me, Rival);
    ASSERT_EQ(Exit(Me, true, 5, 2, "exit-1").Status, 200);
    Restart();
    // The repeat is answered with the standing after one win, 3 points and not 6.
    EXPECT_EQ(StandingIn(Exit(Me, true, 5, 2, "exit-1")).Score, 3);
    EXPECT_EQ(StatsOf(Me).Coins, StartingCoins - Fee);
    // Two players registered, so the keyed repeat hasn't been counted as a third.
    EXPECT_EQ(Lobby().RegisteredPlayerCount, 2);
}

TEST_F(Tournaments, TheOperatorIsToldWhatIsWrongWithATournament) {
    const struct {
        const char* Fault;
        // Puts a single fault into an otherwise valid tournament, so a refusal can be laid to that
        // fault.
        std::function<void(Pelvar::TournamentInfo&)> Make;
    } cases[] = {
        {"an odd id", [](auto& info) { info.TournamentId = "a/b"; }},
        {"no such table", [](auto& info) { info.Data.Tier.Id = "Tier_99"; }},
        {"no such striker", [](auto& info) { info.Data.StrikerId = "Striker_None"; }},
        {"a rule in two languages", [](auto& info) { info.Data.RulesHi.pop_back(); }},
        {"no such prize", [](auto& info) { info.Data.RewardTiers[0].Prizes[0].Id = "Puck_None"; }},
        {"no coins", [](auto& info) { info.Data.RewardTiers[0].Prizes[0].Amount = 0; }},
        {"too many players", [](auto& info) { info.LobbyStats.MaximumPlayerCount = 5001; }},
    };
    for (const auto& each : cases) {
        auto info =
            base::FromJson<Pelvar::TournamentInfo>(*base::ReadFile(base::AssetPath("seed/tournament.json")))
                .value();
        // Set before the fault is made, so that the first case can still replace it, and so that
        // the existing Winter_Cup isn't what gets in the way.
        info.TournamentId = "Other_Cup";
        each.Make(info);
        // The error must pass out of the transaction to the caller, so that the operator gets to
        // see it.
        EXPECT_THROW(Store.Transact([&] { server::Operator::CreateTournament(Store, base::ToJson(info)); }),
                     std::invalid_argument)
            << each.Fault;
    }
    // Replaces the name throughout the text of the file, wherever it occurs, and not just in the
    // id.
    const std::string other = std::regex_replace(*base::ReadFile(base::AssetPath("seed/tournament.json")),
                                                 std::regex("Winter_Cup"), "Other_Cup");
    EXPECT_THROW(Store.Transact([&] { server::Operator::CreateTournament(Store, other, {0, -1}); }),
                 std::invalid_argument)
        << "it ends before it starts";
    // The same text as above with an end after its start, which shows that the dates alone were at
    // fault.
    Store.Transact([&] { server::Operator::CreateTournament(Store, other, {0, 1}); });
    EXPECT_TRUE(Store.Tree.Exists("Tournament_V2/Other_Cup/Data"))
        << "while the same file with sound dates does";
    Store.Transact([&] { Store.Tree.Remove("Tournament_V2/Other_Cup"); });
    EXPECT_FALSE(Store.Tree.Exists("Tournament_V2/Other_Cup"));
}

TEST(TournamentTiers, GoToTheBestPlacedWhoReachTheirTargets) {
    Pelvar::TournamentMetadata data;
    // Each tier gives its number of places, with 0 for no limit, and then the score to reach: one
    // place from 10 points, two from 5, and any number from 1.
    data.RewardTiers = {{1, 10, {}}, {2, 5, {}}, {0, 1, {}}};
    const struct {
        // The scores of those placed ahead, from the first. They use up places before the player's
        // own score is looked at.
        std::vector<int> Before;
        int Score;
        std::optional<std::size_t> Tier;
    } cases[] = {
        {{}, 12, 0},  {{12}, 12, 1},         {{12, 9, 8}, 8, 2}, {{4}, 12, 0},
        {{12}, 4, 2}, {{}, 0, std::nullopt}, {{3, 2}, 1, 2},
    };
    // With 12, 9 and 8 ahead, the 12 takes the first tier and the 9 and 8 fill the second, so
    // another 8 falls to the third, index 2. With a 4 ahead, a 12 still gets the first, as the 4
    // didn't reach it.
    for (const auto& each : cases) {
        EXPECT_EQ(data.TierAt(each.Before, each.Score), each.Tier) << testing::PrintToString(each.Before);
    }
    data.RewardTiers.clear();
    // Without tiers there is no prize, however high the score.
    EXPECT_EQ(data.TierAt({}, 100), std::nullopt);
}

}  // namespace
