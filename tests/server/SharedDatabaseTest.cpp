#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "base/Sqlite.h"
#include "base/TemporaryFolder.h"
#include "server/RoomSeat.h"
#include "server/ServerTest.h"
#include "server/jobs/Jobs.h"
#include "server/operator/Seed.h"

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
