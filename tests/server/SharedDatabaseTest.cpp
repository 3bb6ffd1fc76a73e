#include <fmt/format.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <numeric>
#include <thread>

#include "base/Postgres.h"
#include "base/Sqlite.h"
#include "base/TemporaryFolder.h"
#include "protocol/Refusals.h"
#include "server/RoomSeat.h"
#include "server/ServerTest.h"
#include "server/database/ListenedPaths.h"
#include "server/jobs/Jobs.h"
#include "server/operator/Seed.h"
#include "server/store/FollowerThread.h"
#include "support/ConnectionFaults.h"
#include "support/TestDatabase.h"

namespace {

using namespace std::chrono_literals;

constexpr std::int64_t Week = 7 * Pelvar::MillisecondsPerDay;

/// A folder and a database that servers share, as `--shared-database` has them.
struct SharedData {
    const base::TemporaryFolder Folder;
    const TestDatabase Database;
    const server::Settings Settings{
        .DataFolder = Folder.Path(), .Database = Database.Address(), .SharesDatabase = true};
};

/// Two servers' stores on it: this server's own, and another's.
struct TwoStores : SharedData {
    server::Store Own{Settings};
    server::Store Other{Settings};
};

/// Several servers on one database that all find the day and the week turned at once.
TEST(Jobs, RunOnceAcrossServersThatFindThemDueTogether) {
    const base::TemporaryFolder folder;
    // A Tuesday at noon.
    std::atomic<std::int64_t> time = 1'767'700'800'000;
    std::atomic<int> looking = 0;
    const server::Settings settings{.DataFolder = folder.Path(), .Clock = [&] {
                                        ++looking;
                                        return time.load();
                                    }};
    constexpr int Servers = 4;
    std::vector<std::unique_ptr<server::Store>> stores;
    for (int i = 0; i < Servers; ++i) stores.push_back(std::make_unique<server::Store>(settings));
    server::SeedIfNew(*stores[0]);
    // A new database has no period to close.
    ASSERT_EQ(server::RunDueJobs(*stores[0]), 0);

    for (int round = 0; round < 3; ++round) {
        time += Week;
        looking = 0;
        // Holding the database's writes, so that every server has looked at the jobs before any can run one.
        base::Sqlite blocker(folder.Path() / "pelvar.db");
        blocker.Execute("BEGIN IMMEDIATE");
        std::atomic<int> ran = 0;
        std::vector<std::jthread> servers;
        for (auto& store : stores)
            servers.emplace_back([&ran, &store] { ran += server::RunDueJobs(*store); });
        while (looking < Servers) std::this_thread::yield();
        // Time for each to reach the transaction that waits for the blocker. Too little only hides a
        // fault; it cannot make a sound build fail.
        std::this_thread::sleep_for(100ms);
        blocker.Execute("ROLLBACK");
        servers.clear();
        EXPECT_EQ(ran, 2) << "round " << round;
    }
}

/// Eight servers commit as fast as they can while another follows: it hears every change once,
/// and each writer's changes in the order that they committed.
TEST(ChangeLog, AFollowerHearsEveryCommitOnceInOrder) {
    const SharedData shared;
    const server::Settings& settings = shared.Settings;
    server::ChangeFeed follower = server::Store(settings).OpenFeed();
    constexpr int Writers = 8;
    constexpr int Writes = 60;
    std::map<std::string, std::vector<int>> heard;
    const auto follow = [&] {
        std::vector<server::Effects> taken;
        try {
            taken = follower.Take();
        } catch (const base::SqlError& error) {
            // A server looks again a moment later, as this does.
            if (!error.IsConflict()) throw;
        }
        for (const server::Effects& effects : taken) {
            for (const std::string& path : effects.ChangedPaths) {
                const auto slash = path.rfind('/');
                heard[path.substr(0, slash)].push_back(std::stoi(path.substr(slash + 1)));
            }
        }
    };
    {
        std::vector<std::jthread> writers;
        for (int writer = 0; writer < Writers; ++writer) {
            writers.emplace_back([&, writer] {
                // A server of its own.
                server::Store store(settings);
                const std::string path = "Load" + std::to_string(writer);
                for (int write = 0; write < Writes;) {
                    try {
                        store.Transact([&] { store.Tree.Write(path + "/" + std::to_string(write), write); });
                        ++write;
                    } catch (const base::SqlError& error) {
                        // Given up after too many conflicts, and so not logged: sent again, as a call is.
                        if (!error.IsConflict()) throw;
                    }
                }
            });
        }
        std::atomic<bool> done = false;
        std::jthread stopper([&] {
            writers.clear();
            done = true;
        });
        while (!done) follow();
    }
    follow();
    std::vector<int> expected(Writes);
    std::iota(expected.begin(), expected.end(), 0);
    ASSERT_EQ(heard.size(), std::size_t(Writers));
    for (const auto& [path, writes] : heard) EXPECT_EQ(writes, expected) << path;
}

/// A transaction that took its number in the log before another may commit after it: the follower hears it
/// all the same, once, and what others commit meanwhile is not held back for it.
TEST(ChangeLog, AChangeThatCommitsAfterOneNumberedLaterIsHeard) {
    if (!TestDatabase::IsPostgres()) GTEST_SKIP() << "SQLite lets one writer in at a time";
    TwoStores stores;
    server::Store& own = stores.Own;
    server::Store& other = stores.Other;
    server::ChangeFeed feed = own.OpenFeed();
    const auto heardPaths = [&] {
        std::vector<std::string> paths;
        for (const server::Effects& effects : feed.Take())
            paths.insert(paths.end(), effects.ChangedPaths.begin(), effects.ChangedPaths.end());
        return paths;
    };

    base::Postgres slow(stores.Database.Address());
    slow.Begin();
    slow.Execute("INSERT INTO changes (writer, time, effects) VALUES (1, 0, :effects)",
                 {{":effects", server::ChangeFeed::Format({.ChangedPaths = {"Slow"}})}});
    other.Transact([&] { other.Tree.Write("Quick", 1); });
    EXPECT_EQ(heardPaths(), std::vector<std::string>{"Quick"});
    slow.Commit();
    EXPECT_EQ(heardPaths(), std::vector<std::string>{"Slow"});
    // Nor are they heard again, nor the feed's own.
    own.Transact([&] { own.Tree.Write("Own", 1); });
    other.Transact([&] { other.Tree.Write("Later", 1); });
    EXPECT_EQ(heardPaths(), std::vector<std::string>{"Later"});
    EXPECT_TRUE(heardPaths().empty());
}

/// What another server has changed matters here when a listener is at, above or below the path, or when it
/// changes the game data, pushes, revokes or comes from the operator; the rest goes no further.
TEST(ListenedPaths, KeepWhatSomeListenerHereMayHear) {
    server::ListenedPaths listened;
    listened.Add("Players/a/Stats");
    listened.Add("Players/a/Stats");
    listened.Add("Players/b/Info/Name");
    listened.Remove("Players/b/Info/Name");
    const std::vector<server::Effects> heard{
        {.ChangedPaths = {"Players/b/Info/Name", "Players/a/StatsOld", "Players/c"}},
        {.ChangedPaths = {"Players/a/Stats/Coins", "Players/b/Stats"}},
        {.ChangedPaths = {"Players"}},
        {.ChangedPaths = {"Players/a/Stats"}},
        {.ChangedPaths = {"GameData/State/Timestamp", "GameDataOld"}},
        {.ChangedPaths = {"Other"}, .Pushes = {{"c", {.Body = "Hello"}}}},
        {.UsersWithRevokedKeys = {"c"}},
        {.ByOperator = true},
    };
    std::vector<std::vector<std::string>> kept;
    for (const server::Effects& effects : listened.Narrow(heard)) kept.push_back(effects.ChangedPaths);
    const std::vector<std::vector<std::string>> expected{{"Players/a/Stats/Coins"},
                                                         {"Players"},
                                                         {"Players/a/Stats"},
                                                         {"GameData/State/Timestamp"},
                                                         {},
                                                         {},
                                                         {}};
    EXPECT_EQ(kept, expected);
    const auto narrowed = listened.Narrow(heard);
    ASSERT_EQ(narrowed.size(), expected.size());
    EXPECT_EQ(narrowed[4].Pushes.size(), 1u);
    EXPECT_EQ(narrowed[5].UsersWithRevokedKeys, std::vector<std::string>{"c"});
    EXPECT_TRUE(narrowed[6].ByOperator);

    // One of the two listeners at the path still listens; once both have gone, nothing of it is kept.
    listened.Remove("Players/a/Stats");
    EXPECT_EQ(listened.Narrow({{.ChangedPaths = {"Players/a/Stats/Coins"}}}).size(), 1u);
    listened.Remove("Players/a/Stats");
    EXPECT_TRUE(listened.Narrow({{.ChangedPaths = {"Players/a/Stats/Coins"}}, {.ChangedPaths = {"Players"}}})
                    .empty());
}

/// A server's follower hands its store's thread only what some listener there may hear, in the order of the
/// commits, and a path listened to while it follows hears what is committed after.
TEST(ChangeLog, AFollowerHandsOutOnlyWhatIsListenedTo) {
    TwoStores stores;
    server::Store& own = stores.Own;
    server::Store& other = stores.Other;
    server::ListenedPaths listened;
    listened.Add("Players/me");

    std::mutex mutex;
    std::condition_variable told;
    std::vector<std::string> heard;
    int batches = 0;
    server::FollowerThread follower(
        own.OpenFeed(), 1ms, 4ms,
        [&](std::vector<server::Effects> taken) { return listened.Narrow(std::move(taken)); },
        [&](std::vector<server::Effects> batch) {
            const std::scoped_lock lock(mutex);
            for (const server::Effects& effects : batch) {
                std::string& entry = heard.emplace_back(effects.Pushes.empty() ? "" : "push");
                for (const std::string& path : effects.ChangedPaths)
                    entry += (entry.empty() ? "" : ",") + path;
            }
            ++batches;
            told.notify_all();
        });
    // Until the follower has handed out that many entries; each batch is answered, as the store's thread
    // does.
    int done = 0;
    const auto hear = [&](std::size_t count) {
        std::unique_lock lock(mutex);
        while (heard.size() < count) {
            if (done < batches) {
                ++done;
                lock.unlock();
                follower.Done();
                lock.lock();
                continue;
            }
            ASSERT_TRUE(told.wait_for(lock, 60s, [&] { return done < batches || heard.size() >= count; }))
                << testing::PrintToString(heard);
        }
    };

    other.Transact([&] { other.Tree.Write("Players/other/Name", 1); });
    other.Transact([&] { other.Tree.Write("GameData/Probe", 1); });
    other.Transact([&] { other.Push("me", {.Body = "Hello"}); });
    own.Transact([&] { own.Tree.Write("Players/me/Name", 1); });
    other.Transact([&] { other.Tree.Write("Players/me/Name", 2); });
    // Each commit of these began after the one before had ended, so that once the last is heard, any of those
    // before it that was kept has been heard too.
    hear(3);
    {
        const std::scoped_lock lock(mutex);
        EXPECT_EQ(heard, (std::vector<std::string>{"GameData/Probe", "push", "Players/me/Name"}));
        heard.clear();
    }

    listened.Add("Players/other/Name");
    other.Transact([&] { other.Tree.Write("Players/third/Name", 1); });
    other.Transact([&] { other.Tree.Write("Players/other/Name", 2); });
    hear(1);
    const std::scoped_lock lock(mutex);
    EXPECT_EQ(heard, std::vector<std::string>{"Players/other/Name"});
}

/// As when the database stops between a conflict and the rollback of the transaction that met it: the
/// connection, which only the rollback finds lost, connects again at the next statement.
TEST(Connection, OneThatOnlyItsRollbackFindsLostConnectsAgain) {
    if (!TestDatabase::IsPostgres()) GTEST_SKIP() << "Of PostgreSQL.";
    const TestDatabase database;
    base::Postgres connection(database.Address());
    const auto process = connection.QueryInteger("SELECT pg_backend_pid()").value();
    {
        const base::SqlTransaction transaction(connection);
        // The transaction begins with its first statement.
        EXPECT_EQ(connection.QueryInteger("SELECT 1"), 1);
        // Returns once the connection's process has ended.
        EXPECT_EQ(base::Postgres(database.Address())
                      .QueryInteger("SELECT pg_terminate_backend(CAST(:process AS integer), 60000)::integer",
                                    {{":process", process}}),
                  1);
    }
    EXPECT_EQ(connection.QueryInteger("SELECT 1"), 1);
    EXPECT_NE(connection.QueryInteger("SELECT pg_backend_pid()"), process);
}

/// A transaction's BEGIN goes with its first statement and the statement given for its commit with the
/// COMMIT: two round trips for both here. One that fails at the commit undoes the whole transaction.
TEST(Connection, BeginAndTheStatementAtCommitShareRoundTrips) {
    if (!TestDatabase::IsPostgres()) GTEST_SKIP() << "Of PostgreSQL.";
    const TestDatabase database;
    base::Postgres connection(database.Address());
    connection.ExecuteScript("CREATE TABLE rows (number BIGINT PRIMARY KEY)");
    const auto insert = "INSERT INTO rows VALUES (:number)";
    const std::int64_t before = base::Postgres::RoundTrips();
    {
        base::SqlTransaction transaction(connection);
        connection.Execute(insert, {{":number", 1}});
        transaction.ExecuteAtCommit(insert, {{":number", 2}});
        transaction.Commit();
    }
    // Each new statement is prepared in the same round trip.
    EXPECT_EQ(base::Postgres::RoundTrips() - before, 2);
    EXPECT_FALSE(connection.InTransaction());
    {
        base::SqlTransaction transaction(connection);
        connection.Execute(insert, {{":number", 3}});
        transaction.ExecuteAtCommit(insert, {{":number", 1}});
        EXPECT_THROW(transaction.Commit(), base::SqlError);
    }
    EXPECT_EQ(connection.QueryInteger("SELECT count(*) FROM rows"), 2);
    // A transaction that sent nothing has nothing to commit or undo.
    const std::int64_t idle = base::Postgres::RoundTrips();
    base::SqlTransaction(connection).Commit();
    {
        const base::SqlTransaction undone(connection);
    }
    EXPECT_EQ(base::Postgres::RoundTrips(), idle);
}

/// The database closed the connection while it was idle: the BEGIN sent with the first statement finds it,
/// and the transaction runs on a new one, since nothing had run on the old.
TEST(Connection, OneClosedBetweenTransactionsIsMadeAgainByTheNext) {
    if (!TestDatabase::IsPostgres()) GTEST_SKIP() << "Of PostgreSQL.";
    const TestDatabase database;
    base::Postgres connection(database.Address());
    const auto process = connection.QueryInteger("SELECT pg_backend_pid()").value();
    EXPECT_EQ(base::Postgres(database.Address())
                  .QueryInteger("SELECT pg_terminate_backend(CAST(:process AS integer), 60000)::integer",
                                {{":process", process}}),
              1);
    base::SqlTransaction transaction(connection);
    EXPECT_NE(connection.QueryInteger("SELECT pg_backend_pid()"), process);
    transaction.Commit();
}

/// A connection to a table of numbers through a go-between that makes the faults that a test asks of it.
class BrokenConnection : public testing::Test {
protected:
    void SetUp() override {
        if (!TestDatabase::IsPostgres()) GTEST_SKIP() << "Of PostgreSQL.";
        Faults.emplace(Database.Address());
        Connection.emplace(Faults->Address());
        Connection->ExecuteScript("CREATE TABLE rows (number BIGINT PRIMARY KEY)");
    }

    void Insert(std::int64_t number) {
        Connection->Execute("INSERT INTO rows VALUES (:number)", {{":number", number}});
    }

    /// After a fault: the transaction is over, and the next runs and commits on a connection that works.
    void ExpectTheNextToWork(std::int64_t rows) {
        EXPECT_FALSE(Connection->InTransaction());
        base::SqlTransaction next(*Connection);
        EXPECT_EQ(Connection->QueryInteger("SELECT count(*) FROM rows"), rows);
        Insert(rows + 1);
        next.Commit();
    }

    const TestDatabase Database;
    std::optional<test::ConnectionFaults> Faults;
    std::optional<base::Postgres> Connection;
};

/// As when the database stops just after a commit: the connection closes before it has said that it is ready
/// for more. The commit holds, and the next transaction runs on a new connection rather than being taken
/// for one nested in a transaction still running on the old one, which could then never connect again.
TEST_F(BrokenConnection, ClosedJustAfterItsCommitIsMadeAgainByTheNextTransaction) {
    std::int64_t rows = 0;
    // The COMMIT goes alone, or with the statement given for the commit, as the store's always does.
    for (const bool withStatement : {false, true}) {
        SCOPED_TRACE(withStatement ? "with a statement" : "alone");
        Faults->CutAfterNextCommit();
        const int made = Faults->Made();
        {
            base::SqlTransaction transaction(*Connection);
            Insert(++rows);
            if (withStatement) {
                transaction.ExecuteAtCommit("INSERT INTO rows VALUES (:number)", {{":number", ++rows}});
            }
            try {
                transaction.Commit();
            } catch (const base::SqlError&) {
                // Alone, libpq tells of the closed connection rather than of the commit, which holds all the
                // same; as the database's stopping at any moment may, it leaves the caller in doubt.
                EXPECT_FALSE(withStatement);
            }
        }
        ASSERT_EQ(Faults->Made(), made + 1);
        ExpectTheNextToWork(rows++);
    }
}

/// A rollback that fails leaves the connection's state unknown, however it failed: the transaction is over
/// all the same, and the next runs on a new connection, not nested in the old, whose every statement would
/// then fail.
TEST_F(BrokenConnection, WhoseRollbackFailedIsMadeAgainByTheNextTransaction) {
    Insert(1);
    const auto process = Connection->QueryInteger("SELECT pg_backend_pid()").value();
    Faults->FailNextRollback();
    {
        const base::SqlTransaction transaction(*Connection);
        Insert(2);
        EXPECT_THROW(Insert(1), base::SqlError);
    }
    ASSERT_EQ(Faults->Made(), 1);
    EXPECT_NE(Connection->QueryInteger("SELECT pg_backend_pid()"), process);
    ExpectTheNextToWork(1);
}

/// Two servers on one database, with the test's clock.
class SharedDatabase : public ServerTest {
protected:
    SharedDatabase() {
        Server.reset();
        Settings.SharesDatabase = true;
        Restart();
        Second.emplace(Settings);
    }

    std::optional<server::Server> Second;
};

/// While the database turns every connection away, health says so, and once it takes them again the same
/// servers serve again.
TEST_F(SharedDatabase, HealthTellsWhetherTheDatabaseCanBeReached) {
    if (!TestDatabase::IsPostgres()) GTEST_SKIP() << "a SQLite file is always there";
    const std::vector<std::pair<std::string, TestPlayer>> players{{Server->Url(), NewPlayer()},
                                                                  {Second->Url(), NewPlayer()}};
    ASSERT_EQ(Send("GET", "/health").Status, 200);
    const auto name = Store.Sql.QueryText("SELECT current_database()").value();
    base::Postgres cluster(std::getenv("PELVAR_TEST_DATABASE"));
    const auto allow = [&](bool yes) {
        cluster.ExecuteScript(
            fmt::format("ALTER DATABASE {} ALLOW_CONNECTIONS {}", base::SqlConnection::Quote(name), yes));
        if (!yes) {
            cluster.Execute("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = :name",
                            {{":name", name}});
        }
    };
    allow(false);
    for (const auto& [url, player] : players) {
        EXPECT_EQ(Send("GET", "/health", {}, {}, url).Status, 503) << url;
        Url = url;
        EXPECT_GE(Enter(player), 500) << url;
    }
    allow(true);
    // The test's own connection was closed too: it shows that at its next statement, and then connects again.
    EXPECT_THROW(Store.Sql.QueryInteger("SELECT 1"), base::SqlError);
    for (const auto& [url, player] : players) {
        EXPECT_EQ(Send("GET", "/health", {}, {}, url).Status, 200) << url;
        Url = url;
        EXPECT_EQ(Enter(player), 200) << url;
    }
}

TEST_F(SharedDatabase, AMatchAtATableOfOneServerIsPaidByAnother) {
    const TestPlayer me = NewPlayer();
    const TestPlayer other = NewPlayer();
    RoomSeat(Url, me).Create(2, 0);
    Url = Second->Url();
    ASSERT_EQ(Enter(me), 200);
    PassMatch();
    EXPECT_EQ(Win(me), 200);
    EXPECT_GT(StatsOf(me).Coins, StartingCoins);

    // Nor is a match without a table paid on either.
    for (const std::string& url : {Second->Url(), Server->Url()}) {
        Url = url;
        ASSERT_EQ(Enter(other), 200);
        PassMatch();
        EXPECT_NE(Win(other), 200);
    }
}

/// Each account's limits on reaching others hold for the deployment: calls spread over both servers meet them
/// as calls to one do.
TEST_F(SharedDatabase, AnAccountsLimitsHoldOverEveryServer) {
    const TestPlayer me = NewPlayer("Mira");
    const TestPlayer other = NewPlayer("Omar");
    const server::Limits limits;
    const struct {
        const char* Function;
        protocol::FormFields Fields;
        int Burst;
    } cases[] = {
        {"AddThreadMessage_V2",
         {{"threadId", "PublicChat_V2"}, {"message", "hello"}, {"bubbleIndex", "0"}, {"fontColorIndex", "0"}},
         limits.ChatPosts.Burst},
        // The same request again and again, which is refused after the first, counts all the same.
        {"AddFriend", {{"OtherPlayerId", other.Id}, {"Token", me.Token}}, limits.FriendRequests.Burst},
        {"LikeProfile", {{"otherPlayer", other.Id}}, limits.Likes.Burst},
        {"SendDM", {{"otherPlayerId", other.Id}, {"message", "hi"}}, limits.DirectMessages.Burst},
    };
    const std::string servers[] = {Server->Url(), Second->Url()};
    for (const auto& each : cases) {
        for (int i = 0; i < each.Burst; ++i) {
            Url = servers[i % 2];
            EXPECT_NE(Call(me, each.Function, each.Fields).Status,
                      protocol::refusals::Throttled::TooManyTries)
                << each.Function << " " << i;
        }
        for (const std::string& url : servers) {
            Url = url;
            EXPECT_EQ(Call(me, each.Function, each.Fields).Status,
                      protocol::refusals::Throttled::TooManyTries)
                << each.Function << " on " << url;
        }
    }
    // The other player is not held back by him on either.
    Url = Second->Url();
    EXPECT_EQ(Call(other, cases[0].Function, cases[0].Fields).Status,
              protocol::refusals::AddThreadMessage::Posted);
}

}  // namespace
