#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <numeric>
#include <thread>

#include "base/Sqlite.h"
#include "base/TemporaryFolder.h"
#include "server/RoomSeat.h"
#include "server/ServerTest.h"
#include "server/jobs/Jobs.h"
#include "server/operator/Seed.h"
#include "server/store/LogListener.h"
#include "support/TestDatabase.h"

namespace {

using namespace std::chrono_literals;

constexpr std::int64_t Week = 7 * Pelvar::MillisecondsPerDay;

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
    const base::TemporaryFolder folder;
    const TestDatabase database;
    const server::Settings settings{
        .DataFolder = folder.Path(), .Database = database.Address(), .SharesDatabase = true};
    server::Store follower(settings);
    constexpr int Writers = 8;
    constexpr int Writes = 60;
    std::map<std::string, std::vector<int>> heard;
    const auto follow = [&] {
        std::vector<server::Effects> taken;
        try {
            taken = follower.TakeOthersEffects();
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

/// On PostgreSQL a follower is woken by each commit of another server, and not by its own.
TEST(ChangeLog, AListenerIsWokenByTheOthersCommitsAlone) {
    if (!TestDatabase::IsPostgres()) GTEST_SKIP() << "SQLite's followers only look";
    const base::TemporaryFolder folder;
    const TestDatabase database;
    const server::Settings settings{
        .DataFolder = folder.Path(), .Database = database.Address(), .SharesDatabase = true};
    server::Store own(settings);
    server::Store other(settings);
    std::mutex mutex;
    std::condition_variable changed;
    int heard = 0;
    const server::LogListener listener(database.Address(), own.Writer, [&] {
        const std::scoped_lock lock(mutex);
        ++heard;
        changed.notify_all();
    });
    const auto hears = [&](int times) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 30s, [&] { return heard >= times; });
    };
    // Once as it starts listening, for what it may have missed before.
    ASSERT_TRUE(hears(1));
    for (int write = 0; write < 3; ++write)
        own.Transact([&] { own.Tree.Write("Own/" + std::to_string(write), 1); });
    other.Transact([&] { other.Tree.Write("Other/1", 1); });
    ASSERT_TRUE(hears(2));
    other.Transact([&] { other.Tree.Write("Other/2", 1); });
    ASSERT_TRUE(hears(3));
    const std::scoped_lock lock(mutex);
    EXPECT_EQ(heard, 3);
    EXPECT_TRUE(listener.IsListening());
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

}  // namespace
