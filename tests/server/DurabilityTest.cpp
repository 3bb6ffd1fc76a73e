// The real program is killed, or runs out of disk, while several players stake and claim a loser's bonus.
#include <gmock/gmock.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include "base/Picture.h"
#include "server/Program.h"
#include "server/players/Player.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

class Durability : public Program {
protected:
    /// Enough for every call that a quick server can take before the kills, so that none is refused.
    static constexpr int GamblersCoins = 100'000'000;

    /// Stakes and claims the bonus of a lost match in turn, as the game retries them: the same call again
    /// until it is acknowledged.
    struct Gambler : TestPlayer {
        int Acknowledged = 0;
        int LastStatus = 0;
    };

    Durability() {
        Restart();
        for (Gambler& gambler : Gamblers) gambler = {NewPlayer("Tester", GamblersCoins)};
        Server.reset();
        DataFolder /= "served";
        fs::create_directory(DataFolder);
    }

    /// From a copy that this process does not hold open, so that every start has to recover it.
    void Install() {
        Store.Sql.Execute("VACUUM INTO :file", {{":file", (DataFolder / "pelvar.db").string()}});
    }

    bool Next(Gambler& gambler) const {
        const int call = gambler.Acknowledged;
        const std::string key = std::to_string(call);
        gambler.LastStatus =
            call % 2 == 0
                ? Enter(gambler, "Tier_0", key)
                : Call(gambler, "ClaimReward", {{"rewardId", "Minimize_Losses"}, {"tierId", "Tier_0"}}, key)
                      .Status;
        if (gambler.LastStatus == 200) ++gambler.Acknowledged;
        return gambler.LastStatus == 200;
    }

    /// Each plays until a call fails, or until it is told to stop.
    std::vector<std::jthread> Play(const std::stop_token& stop = {}) {
        std::vector<std::jthread> threads;
        for (Gambler& gambler : Gamblers) {
            threads.emplace_back([this, &gambler, stop] {
                for (int calls = 0; calls < 2000 && !stop.stop_requested() && Next(gambler);) ++calls;
            });
        }
        return threads;
    }

    /// Returns how many calls have taken effect without being acknowledged, at most `allowed` for each
    /// player.
    int CheckBooks(int allowed) {
        server::Store store({.DataFolder = DataFolder});
        int unacknowledged = 0;
        for (const Gambler& gambler : Gamblers) {
            const Pelvar::ProfileStats stats = server::Player(store, gambler.Id).Stats;
            const auto bonuses = store.Sql.QueryInteger(
                "SELECT count(*) FROM ledger WHERE user = :user AND reason = 'ClaimReward Minimize_Losses'",
                {{":user", gambler.Id}});
            const int extra = stats.Games + int(bonuses.value_or(0)) - gambler.Acknowledged;
            EXPECT_GE(extra, 0) << "lost";
            EXPECT_LE(extra, allowed) << "doubled, or refused and done";
            EXPECT_EQ(stats.Coins, GamblersCoins - 500 * stats.Games + 250 * bonuses.value_or(0));
            unacknowledged += extra;
        }
        return unacknowledged;
    }

    void RetryAndCheck() {
        for (Gambler& gambler : Gamblers) EXPECT_TRUE(Next(gambler)) << gambler.LastStatus;
        CheckBooks(0);
    }

    void Audit() {
        EXPECT_THAT(Run("audit"), testing::FieldsAre(0, HasSubstr("agree")));
        EXPECT_EQ(base::Sqlite(DataFolder / "pelvar.db").QueryText("PRAGMA integrity_check"), "ok");
    }

    void PlayUntilRefused() {
        Play();
        for (const Gambler& gambler : Gamblers) EXPECT_EQ(gambler.LastStatus, 500);
        CheckBooks(0);
        EXPECT_EQ(Call(Gamblers[0], "GetUserInfo", {{"otherPlayerId", "bot001"}}).Status, 200);
    }

    std::array<Gambler, 8> Gamblers;
};

/// Kills as often as PELVAR_KILLS says.
TEST_F(Durability, AKillLosesNothingAcknowledgedAndDoublesNothing) {
    const char* setting = std::getenv("PELVAR_KILLS");
    const int kills = setting ? std::stoi(setting) : 5;
    std::minstd_rand random;
    int unacknowledged = 0;
    Install();
    std::optional<Serving> serving(*this);
    for (int kill = 0; kill < kills && !HasFailure(); ++kill) {
        {
            const auto playing = Play();
            std::this_thread::sleep_for(std::chrono::microseconds(20'000 + random() % 200'000));
            serving.reset();
        }
        for (const Gambler& gambler : Gamblers) EXPECT_EQ(gambler.LastStatus, 0);
        serving.emplace(*this);
        unacknowledged += CheckBooks(1);
        RetryAndCheck();
    }
    Audit();

    int calls = 0;
    for (const Gambler& gambler : Gamblers) calls += gambler.Acknowledged;
    std::printf("%d kills, %d calls, %d of them stored before a kill and acknowledged only on the retry\n",
                kills, calls, unacknowledged);
}

/// Three servers on one database, behind which the players are spread; one is killed and its players go to
/// the next.
TEST_F(Durability, AKillOfOneOfSeveralServersLosesNothingAcknowledgedAndDoublesNothing) {
    constexpr std::size_t Servers = 3;
    std::minstd_rand random;
    int unacknowledged = 0;
    Install();
    std::vector<std::optional<Serving>> serving(Servers);
    std::vector<std::string> urls(Servers);
    const auto start = [&](std::size_t server) {
        serving[server].emplace(*this, "--shared-database");
        urls[server] = Url;
    };
    for (std::size_t server = 0; server < Servers; ++server) start(server);
    for (std::size_t i = 0; i < Gamblers.size(); ++i) Gamblers[i].Server = urls[i % Servers];

    for (std::size_t kill = 0; kill < 2 * Servers && !HasFailure(); ++kill) {
        const std::size_t killed = kill % Servers;
        const std::string gone = urls[killed];
        {
            std::stop_source stop;
            const auto playing = Play(stop.get_token());
            std::this_thread::sleep_for(std::chrono::microseconds(20'000 + random() % 200'000));
            serving[killed].reset();
            stop.request_stop();
        }
        for (Gambler& gambler : Gamblers) {
            if (gambler.Server == gone) {
                EXPECT_EQ(gambler.LastStatus, 0);
                gambler.Server = urls[(killed + 1) % Servers];
            } else {
                EXPECT_EQ(gambler.LastStatus, 200);
            }
        }
        unacknowledged += CheckBooks(1);
        RetryAndCheck();
        start(killed);
    }
    Audit();
    std::printf("%zu kills, %d stored before a kill and acknowledged only on the retry\n", 2 * Servers,
                unacknowledged);
}

TEST_F(Durability, AtAFileSizeLimitItRefusesAndStaysWhole) {
    Install();
    const Serving serving(*this);
    const auto limitFiles = [&](rlim_t bytes) {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = std::min(bytes, limit.rlim_max);
        ASSERT_EQ(prlimit(serving.Process(), RLIMIT_FSIZE, &limit, nullptr), 0);
    };
    limitFiles(1 << 20);
    PlayUntilRefused();
    limitFiles(RLIM_INFINITY);
    RetryAndCheck();
    Audit();
}

TEST_F(Durability, OnAFullDiskItRefusesAndStaysWhole) {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", DataFolder.c_str(), "tmpfs", 0, "size=16m") != 0) {
        GTEST_SKIP() << "This user may not mount a small disk.";
    }
    Install();
    std::optional<Serving> serving(*this);
    const auto leave = [&](std::uintmax_t bytes) {
        const std::uintmax_t available = fs::space(DataFolder).available;
        std::ofstream(DataFolder / "filler", std::ios::app) << std::string(available - bytes, 'x');
    };
    leave(1 << 20);
    PlayUntilRefused();

    leave(0);
    const std::string avatar = "/files/Thumbs/" + Gamblers[0].Id + ".jpg";
    const std::string bearer = "Authorization: Bearer " + Gamblers[0].Token;
    EXPECT_EQ(Send("PUT", avatar, base::Picture(300, 200).EncodeJpeg(), bearer).Status, 500);
    EXPECT_EQ(Send("GET", avatar, {}, bearer).Status, 404);

    serving.emplace(*this);
    PlayUntilRefused();

    fs::remove(DataFolder / "filler");
    RetryAndCheck();
    Audit();
    umount2(DataFolder.c_str(), MNT_DETACH);
}

}  // namespace
