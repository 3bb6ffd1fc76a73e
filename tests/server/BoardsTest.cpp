/*
 * Plays matches, closes weeks and events, and checks what the leaderboards then hold and who may
 * claim a prize. Four players share one store, and the tests give them chosen numbers of wins so
 * that their ranks are known. An event is opened or closed in a transaction, and the server is
 * restarted before a test looks at the effect; a week is closed by restarting the server seven
 * days later. Results are read both from the answers to calls and straight from the store's paths.
 */
#include <gmock/gmock.h>

#include <limits>

#include "server/ServerTest.h"
#include "server/jobs/Jobs.h"
#include "server/operator/Operator.h"
#include "server/players/Boards.h"
#include "server/players/Player.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// The seeded event, running from the server's first day.
constexpr const char* Cup = "Winter_Cup";
// Below a board's path the keys are the players' Ids, and the child 1 of such a key is the score:
// after four wins First's reads 4.
const std::string CupBoard = std::string("Leaderboards_V2/") + Cup;

class Boards : public ServerTest {
protected:
    // A failed ASSERT leaves only this helper; the test that called it goes on with fewer wins
    // than it asked for.
    void WinMatches(const TestPlayer& player, int matches, const std::string& tierId = "Tier_0") {
        for (int i = 0; i < matches; ++i) {
            PlayMatch(player, tierId);
            ASSERT_EQ(Win(player, tierId), 200);
        }
    }
    // Hands the status back unchecked, since the tests expect refusals here as well as 200.
    int ClaimCupPrize(const TestPlayer& player) {
        return Call(player, "ClaimRewardItems", {{"rewardId", std::string("One_Time_Gift_") + Cup}}).Status;
    }
    /// As the server would be at that time, also after being off for it.
    void RestartAt(std::int64_t time) {
        // The old server goes before the clock moves, so that only the one made by Restart meets
        // the new time.
        Server.reset();
        Time = time;
        Restart();
        // Fetches new tokens by the players' keys, but only for those in Players: a player whom a
        // test makes besides them would keep his old token.
        for (TestPlayer* player : Players)
            player->Token = Post("/auth/refresh", {{"key", player->Key}}).Json().Get<std::string>("Token");
    }
    void CloseWeek() {
        // Exactly seven days, 604,800,000 ms, pass one weekly boundary whatever the moment the
        // test starts from.
        constexpr std::int64_t Week = 7 * Pelvar::MillisecondsPerDay;
        RestartAt(Time + Week);
    }
    bool Owns(const TestPlayer& player, const std::string& itemId) {
        // Loads the player anew, so that it sees what the server has saved. It asks only whether
        // the item is there, not how long it lasts.
        return server::Player(Store, player.Id).Inventory().GetItem(itemId) != nullptr;
    }

    TestPlayer First = NewPlayer("First");
    TestPlayer Second = NewPlayer("Second");
    TestPlayer Third = NewPlayer("Third");
    TestPlayer Fourth = NewPlayer("Fourth");
    // Pointers rather than copies, so that the tokens which RestartAt fetches reach the same
    // objects that the tests call with.
    std::vector<TestPlayer*> Players{&First, &Second, &Third, &Fourth};
};

TEST_F(Boards, TheEventsFirstThreeClaimTheirPrizeOnceItHasEnded) {
    // The wins are played in the order Second, First, Fourth, Third, so a board that merely kept
    // the order of arrival would fail the check below.
    WinMatches(Second, 3);
    WinMatches(First, 4);
    WinMatches(Fourth, 1);
    WinMatches(Third, 2);
    ASSERT_THAT(Store.Tree.Keys(CupBoard), ElementsAre(First.Id, Second.Id, Third.Id, Fourth.Id));
    EXPECT_EQ(Store.Tree.Read<int>(CupBoard + "/" + First.Id + "/1"), 4);
    EXPECT_EQ(ClaimCupPrize(First), 216) << "The event runs still.";

    Store.Transact([&] { server::Operator::CloseEvent(Store, Cup); });
    RestartAt(Time + 1);
    const auto coins = [&](const TestPlayer& player) { return StatsOf(player).Coins; };
    // Taken after the matches, which may move coins too, so that the difference is the prize
    // alone.
    const std::int64_t before = coins(First);
    EXPECT_EQ(ClaimCupPrize(First), 200);
    EXPECT_EQ(coins(First), before + 5000);
    EXPECT_TRUE(Owns(First, "Striker_Classic_6"));
    EXPECT_EQ(ClaimCupPrize(Second), 200);
    EXPECT_TRUE(Owns(Second, "Puck_Classic_4"));
    EXPECT_EQ(ClaimCupPrize(Third), 200);
    // 218 answers a prize that was already claimed; 216 answers both an event that still runs and
    // a player without a winning place.
    for (const TestPlayer* winner : {&First, &Second, &Third}) EXPECT_EQ(ClaimCupPrize(*winner), 218);
    EXPECT_EQ(ClaimCupPrize(Fourth), 216);
    EXPECT_EQ(coins(First), before + 5000) << "Claimed once.";

    // A win after the end counts no more.
    WinMatches(Fourth, 5);
    // Had the five late wins counted, this would be 6, ahead of First's 4.
    EXPECT_EQ(Store.Tree.Read<int>(CupBoard + "/" + Fourth.Id + "/1"), 1);
}

TEST_F(Boards, TheOperatorCreatesOpensAndClosesAnEvent) {
    const auto event = [](const std::string& id) {
        return R"({"EventId": ")" + id +
               R"(", "Rules": ["a", "b", "c"], "Prizes": [[{"Id": "Coins", "Amount": 10}]]})";
    };
    // Gives an empty string when the command succeeds and the error's text when it is refused.
    // Another kind of exception passes through and fails the test.
    const auto attempt = [&](const std::function<void()>& command) {
        try {
            Store.Transact(command);
            return std::string();
        } catch (const std::invalid_argument& error) {
            return std::string(error.what());
        }
    };
    EXPECT_EQ(attempt([&] { server::Operator::CreateEvent(Store, event("Spring")); }), "");
    // An event's id can be created only once.
    EXPECT_NE(attempt([&] { server::Operator::CreateEvent(Store, event("Spring")); }), "");
    // GoldenLeader is already a board under Leaderboards_V2, so an event of that name would share
    // its path.
    EXPECT_NE(attempt([&] { server::Operator::CreateEvent(Store, event("GoldenLeader")); }), "");
    EXPECT_NE(attempt([&] { server::Operator::CreateEvent(Store, event("Nowhere/../x")); }), "");
    EXPECT_NE(attempt([&] {
                  server::Operator::CreateEvent(
                      Store, R"({"EventId": "Bad", "Prizes": [[{"Id": "Nothing_9", "Amount": 1}]]})");
              }),
              "");
    EXPECT_NE(attempt([&] { server::Operator::CloseEvent(Store, "Spring"); }), "") << "Not opened yet.";

    RestartAt(Time + 1);
    WinMatches(First, 1);
    EXPECT_FALSE(Store.Tree.Exists("Leaderboards_V2/Spring")) << "Not open, so no board.";

    EXPECT_EQ(attempt([&] { server::Operator::OpenEvent(Store, "Spring", 3); }), "");
    EXPECT_NE(attempt([&] { server::Operator::OpenEvent(Store, "Spring", 3); }), "");
    RestartAt(Time + 1);
    WinMatches(First, 1);
    // First has won twice since the event was created, but only the win after it was opened
    // counts.
    EXPECT_EQ(Store.Tree.Read<int>("Leaderboards_V2/Spring/" + First.Id + "/1"), 1);
    EXPECT_EQ(Call(First, "ClaimRewardItems", {{"rewardId", "One_Time_Gift_Spring"}}).Status, 216);

    EXPECT_EQ(attempt([&] { server::Operator::CloseEvent(Store, "Spring"); }), "");
    EXPECT_NE(attempt([&] { server::Operator::CloseEvent(Store, "Spring"); }), "");
    RestartAt(Time + 1);
    EXPECT_EQ(Call(First, "ClaimRewardItems", {{"rewardId", "One_Time_Gift_Spring"}}).Status, 200);
}

TEST_F(Boards, TheWeekRewardsAsManyWinnersAsThereAre) {
    const std::string lastWeek = "Leaderboards_V2/PreviousWeek/WeeklyCoins";
    const std::vector<TestPlayer*> order{&First, &Second, &Third, &Fourth};
    const std::vector<std::string> bundles{"First", "Second", "Third"};
    // The weeks follow one another in the same store, so boards and inventories carry over from
    // one round to the next.
    for (std::size_t winners = 1; winners <= 4; ++winners) {
        SCOPED_TRACE(winners);
        // The earlier the place, the more wins: with three winners they get 3, 2 and 1, so no two
        // tie.
        for (std::size_t place = 0; place < winners; ++place)
            WinMatches(*order[place], static_cast<int>(winners - place));
        Store.Transact([&] { Store.Tree.Remove("Resettable/Weekly/WeeklyCoins"); });
        for (const TestPlayer* player : order)
            Store.Transact([&] { Store.Tree.Write("Resettable/Weekly/WeeklyCoins/" + player->Id, true); });
        CloseWeek();

        const auto keys = Store.Tree.Keys(lastWeek);
        // The fourth round has four winners, yet only three places are kept.
        ASSERT_THAT(keys, SizeIs(std::min<std::size_t>(winners, 3)));
        for (std::size_t place = 0; place < keys.size(); ++place) {
            EXPECT_EQ(keys[place], order[place]->Id);
            EXPECT_EQ(Store.Tree.Read<std::string>(lastWeek + "/" + keys[place] + "/4"), bundles[place]);
        }
        // The golden board gains one entry a week. The rounds start at one winner, so the number
        // of winners is also the number of weeks closed.
        EXPECT_THAT(Store.Tree.Keys("Leaderboards_V2/GoldenLeader"), SizeIs(winners));
        EXPECT_FALSE(Store.Tree.Exists("Leaderboards_V2/WeeklyCoins"));
        EXPECT_FALSE(Store.Tree.Exists("Leaderboards_V2/WeeklyWins"));
        EXPECT_FALSE(Store.Tree.Exists("Resettable/Weekly/WeeklyCoins"));
    }
    // The first won every week, so the golden board holds him four times, in the order of time.
    const auto golden = Store.Tree.Keys("Leaderboards_V2/GoldenLeader");
    EXPECT_TRUE(std::ranges::is_sorted(golden));
    for (const std::string& key : golden) {
        EXPECT_EQ(Store.Tree.Read<std::string>("Leaderboards_V2/GoldenLeader/" + key + "/0"), First.Id);
        EXPECT_TRUE(Store.Tree.Get("Leaderboards_V2/GoldenLeader/" + key + "/1/value").Dump() != "null");
    }
    EXPECT_TRUE(Owns(First, "Striker_Golden"));
    EXPECT_FALSE(Owns(Second, "Striker_Golden"));
    EXPECT_TRUE(Owns(Second, "Striker_Classic_6"));
    EXPECT_FALSE(Owns(Fourth, "Striker_Classic_5")) << "Fourth place wins nothing.";
}

TEST_F(Boards, TheWeekClosesOnceAndKeepsScoresWithinThirtyTwoBits) {
    WinMatches(First, 1);
    // 2^40 is far beyond 32 bits, and its low 32 bits are all zero: cutting it off would give 0,
    // while the closed week must hold 2,147,483,647.
    Store.Transact(
        [&] { Store.Tree.Write("Leaderboards_V2/WeeklyCoins/" + First.Id + "/1", std::int64_t{1} << 40); });
    CloseWeek();
    const auto lastWeek = "Leaderboards_V2/PreviousWeek/WeeklyCoins/" + First.Id;
    EXPECT_EQ(Store.Tree.Read<std::int64_t>(lastWeek + "/1"), std::numeric_limits<std::int32_t>::max());
    // Kept for comparison, since a second payment of the prize could show as a changed end date.
    const auto striker = server::Player(Store, First.Id).Inventory().GetItem("Striker_Golden")->EndDate;

    // Started again within the same week, the job does not run twice.
    RestartAt(Time + Pelvar::MillisecondsPerHour);
    server::RunDueJobs(Store);
    EXPECT_THAT(Store.Tree.Keys("Leaderboards_V2/GoldenLeader"), SizeIs(1));
    EXPECT_EQ(server::Player(Store, First.Id).Inventory().GetItem("Striker_Golden")->EndDate, striker);
    EXPECT_TRUE(Store.Tree.Exists(lastWeek));
}

TEST_F(Boards, ADeletedPlayerLeavesTheGoldenBoard) {
    WinMatches(First, 1);
    CloseWeek();
    WinMatches(First, 1);
    CloseWeek();
    ASSERT_THAT(Store.Tree.Keys("Leaderboards_V2/GoldenLeader"), SizeIs(2));
    ASSERT_EQ(Call(First, "ChangePlayerName", {{"newName", "Renamed"}}).Status, 200);
    // First's two entries have keys of their own, so a new name has to reach both of them.
    for (const std::string& key : Store.Tree.Keys("Leaderboards_V2/GoldenLeader"))
        EXPECT_EQ(Store.Tree.Read<std::string>("Leaderboards_V2/GoldenLeader/" + key + "/2"), "Renamed");
    Store.Transact([&] { server::Boards(Store).Remove(First.Id); });
    EXPECT_THAT(Store.Tree.Keys("Leaderboards_V2/GoldenLeader"), IsEmpty());
}

}  // namespace
