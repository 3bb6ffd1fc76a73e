/*
 * Runs the transactions of two stores on one database against each other, first from two threads
 * at once, then with one store committing in the middle of the other's work, and checks what was
 * stored, announced and run again. The conflict tests count the runs in a captured variable, which
 * no rollback resets, so the number in a key or a message tells which run it came from. All but
 * the first test are skipped unless the database is PostgreSQL.
 */
#include <gmock/gmock.h>

#include <thread>

#include "server/ServerTest.h"
#include "server/operator/Operator.h"
#include "server/players/Player.h"

namespace {

/// Two servers' stores on one database, as when several servers share it.
class Concurrency : public ServerTest {
protected:
    static constexpr int Price = 7;

    /// Spends until refused; gives how many were paid.
    static int SpendAll(server::Store& store, const std::string& userId) {
        // A payment counts only once Transact has returned, and only a Refusal ends the loop; any
        // other exception leaves the function, which on the second thread would end the program.
        for (int paid = 0;; ++paid) {
            try {
                store.Transact([&] {
                    // Built inside the work, so that a repeated run does not spend from the player
                    // object of the run before.
                    server::Player player(store, userId);
                    player.Spend(Price, "test", 400);
                    player.Save();
                });
            } catch (const server::Refusal&) {
                return paid;
            }
        }
    }

    server::Store Other{Settings};
};

TEST_F(Concurrency, SpendingFromTwoServersAtOnceNeitherOverdrawsNorLosesAnEntry) {
    // 353 coins pay for 50 purchases at 7 and leave 3, too few for another, however the two
    // threads share them.
    const TestPlayer player = NewPlayer("Tester", 50 * Price + 3);
    int paidHere = 0, paidThere = 0;
    {
        // The thread is joined at the end of this block, so paidThere is complete before it is
        // read below.
        const std::jthread there([&] { paidThere = SpendAll(Other, player.Id); });
        paidHere = SpendAll(Store, player.Id);
    }
    EXPECT_EQ(paidHere + paidThere, 50);
    EXPECT_EQ(StatsOf(player).Coins, 3);
    EXPECT_THAT(server::Operator::Audit(Store).Differences, testing::IsEmpty());
}

TEST_F(Concurrency, AConflictRunsTheWorkAgainAndAnnouncesOnlyTheAttemptThatCommitted) {
    // SQLite lets one writer in at a time, so there the other would wait for this one instead.
    if (!TestDatabase::IsPostgres()) GTEST_SKIP() << "Only another server's transaction conflicts.";
    std::vector<server::Effects> announced;
    Store.OnCommitted = [&](const server::Effects& effects) { announced.push_back(effects); };
    int attempts = 0;
    Store.Transact([&] {
        const std::string attempt = std::to_string(++attempts);
        Store.Tree.Get("Conflicted");
        // Commits beneath the path that this attempt has just read. Only the first attempt does
        // so, or every repeat would meet a new conflict.
        if (attempts == 1) Other.Transact([&] { Other.Tree.Write("Conflicted/There", 1); });
        Store.Push("somebody", {.Body = attempt});
        Store.Tree.Write("Conflicted/Attempt" + attempt, 1);
    });
    EXPECT_EQ(attempts, 2);
    ASSERT_THAT(announced, testing::SizeIs(1));
    ASSERT_THAT(announced[0].Pushes, testing::SizeIs(1));
    EXPECT_EQ(announced[0].Pushes[0].second.Body, "2");
    EXPECT_THAT(announced[0].ChangedPaths, testing::ElementsAre("Conflicted/Attempt2"));
    EXPECT_EQ(Store.Tree.Get("Conflicted").Dump(), R"({"Attempt2":1,"There":1})");
}

TEST_F(Concurrency, AConflictPutsTheWorkOffWhenAskedAndItIsRunAgainLater) {
    if (!TestDatabase::IsPostgres()) GTEST_SKIP() << "Only another server's transaction conflicts.";
    std::vector<server::Effects> announced;
    Store.OnCommitted = [&](const server::Effects& effects) { announced.push_back(effects); };
    int attempts = 0;
    const auto work = [&] {
        const std::string attempt = std::to_string(++attempts);
        Store.Tree.Get("Conflicted");
        if (attempts == 1) Other.Transact([&] { Other.Tree.Write("Conflicted/There", 1); });
        Store.Tree.Write("Conflicted/Attempt" + attempt, 1);
    };
    base::ConflictRetry retry;
    const auto before = std::chrono::steady_clock::now();
    Store.PutOffConflicts(&retry);
    try {
        Store.Transact(work);
        ADD_FAILURE() << "The conflict was not put off.";
    } catch (const server::Store::PutOff& putOff) {
        EXPECT_GT(putOff.Due, before);
    }
    EXPECT_EQ(attempts, 1);
    EXPECT_THAT(announced, testing::IsEmpty());
    // The other store's write was committed by itself and stays, while Attempt1 went with the
    // attempt that was put off.
    EXPECT_EQ(Store.Tree.Get("Conflicted").Dump(), R"({"There":1})");
    // As the connection's thread runs it again once it is due.
    Store.PutOffConflicts(&retry);
    Store.Transact(work);
    EXPECT_EQ(attempts, 2);
    ASSERT_THAT(announced, testing::SizeIs(1));
    EXPECT_EQ(Store.Tree.Get("Conflicted").Dump(), R"({"Attempt2":1,"There":1})");
}

TEST_F(Concurrency, AWriteThatTheDatabaseUndidIsNotReportedAsStored) {
    // PostgreSQL undoes the whole transaction at an error, and answers its commit with a rollback.
    if (!TestDatabase::IsPostgres()) GTEST_SKIP() << "SQLite undoes only the statement that failed.";
    EXPECT_THROW(Store.Transact([&] {
        Store.Tree.Write("Undone", 1);
        // The error is swallowed here so that the work ends normally; the SqlError expected
        // outside must then come from Transact itself.
        try {
            Store.Sql.Execute("INSERT INTO nowhere VALUES (1)");
        } catch (const base::SqlError&) {
        }
    }),
                 base::SqlError);
    EXPECT_FALSE(Store.Tree.Exists("Undone"));
    Store.Transact([&] { Store.Tree.Write("Stored", 1); });
    EXPECT_TRUE(Store.Tree.Exists("Stored"));
}

}  // namespace
