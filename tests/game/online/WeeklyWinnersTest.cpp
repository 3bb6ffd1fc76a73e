// Weeks closed by the clock of a real server, as players in processes of their own see them: last week's
// winners, their bundles, the golden board and the emptied weekly boards.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "base/Files.h"
#include "base/Utf8.h"
#include "game/online/TableTest.h"
#include "server/jobs/Jobs.h"
#include "server/players/Boards.h"
#include "server/players/Player.h"

namespace test {
namespace {

constexpr std::int64_t Week = 7 * Pelvar::MillisecondsPerDay;

std::int64_t MachineTime() {
    return std::chrono::system_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
}

class WeeklyWinners : public TableTest {
protected:
    WeeklyWinners() {
        for (int player = 0; player < 3; ++player) Start(player);
        const std::string command = "run " + base::AssetPath("../tests/flows/home.drive").string();
        for (Device& player : Players) player.Ask(command);
        for (Device& player : Players) player.Answer();
        for (Device& player : Players) Ids.push_back(player.Do("whoami")["uid"]);
    }

    /// Each player keeps his folder, so that he comes back signed in.
    void Start(int player) {
        const std::string number = std::to_string(player + 1);
        Players.emplace_back(std::vector<std::string>{"--server", Url(), "--seed", number, "--data-dir",
                                                      (Folder() / ("device" + number)).string()},
                             Folder() / ("player" + number + ".log"));
    }

    server::Settings StoreSettings(std::int64_t offset) const {
        return {.DataFolder = ServerFolder(), .Clock = [offset] { return MachineTime() + offset; }};
    }

    /// With the server and the games stopped, the first `winners` players win at a table, the first the most.
    void WinThisWeek(int winners) {
        server::Store store(StoreSettings(_offset));
        store.Transact([&] {
            for (int place = 0; place < winners; ++place) {
                server::Player winner(store, Ids[place]);
                server::Boards(store).RecordWin(winner, 1000 * (winners - place));
            }
        });
    }

    /// Stops everything, lets the players win, and starts the server a week later and the games again.
    void CloseWeek(int winners, bool crashHalfway = false) {
        for (Device& player : Players) EXPECT_TRUE(player.Quit());
        Players.clear();
        const std::string port = Url().substr(Url().rfind(':') + 1);
        Server.reset();
        WinThisWeek(winners);
        _offset += Week;
        if (crashHalfway) CrashHalfwayThroughTheJob();
        Server.emplace(
            "pelvar-server",
            std::vector<std::string>{"--listen", "127.0.0.1:" + port, "--data-dir", ServerFolder().string(),
                                     fmt::format("--clock-offset={}d", _offset / Pelvar::MillisecondsPerDay)},
            Folder() / "server.log");
        ASSERT_THAT(Server->ReadLine(), testing::HasSubstr(Url()));
        for (int player = 0; player < 3; ++player) Start(player);
        // A returning guest signs in with the account that his device keeps.
        for (Device& player : Players) player.Do("until GuestLogin 30");
        for (Device& player : Players) player.Do("tap GuestLogin");
    }

    /// The jobs run in a process of their own, which dies as a crash would once the week's winners have been
    /// rewarded and before the job has finished.
    void CrashHalfwayThroughTheJob() {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            server::Settings settings = StoreSettings(_offset);
            settings.BetweenJobSteps = [](std::string_view job) {
                if (job == "weekly") raise(SIGKILL);
            };
            server::Store store(settings);
            server::RunDueJobs(store);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    }

    /// Home shows last week's winners to each player once, also to those who won nothing.
    void ExpectWinnersShown(Device& player, int cards) {
        Await("last week's winners", [&] {
            if (player.Shows("OfferCancel")) player.Do("tap OfferCancel");
            return player.Shows("WinnersCard0");
        });
        Wait(2);
        int shown = 0;
        for (const char* card : {"WinnersCard0", "WinnersCard1", "WinnersCard2"}) shown += player.Shows(card);
        EXPECT_EQ(shown, cards);
    }

    std::optional<std::int64_t> EndOf(int player, const std::string& itemId) {
        server::Store store(StoreSettings(_offset));
        server::Player owner(store, Ids[player]);
        const auto* item = owner.Inventory().GetItem(itemId);
        return item ? std::optional(item->EndDate.value) : std::nullopt;
    }
    std::size_t Entries(Device& player, const std::string& board) {
        const Json value = player.Do("db get Leaderboards_V2/" + board)["value"];
        return value.is_null() ? 0 : value.size();
    }

    std::vector<std::string> Ids;

private:
    std::int64_t _offset = 0;
};

TEST_F(WeeklyWinners, EachClosedWeekShowsItsWinnersRewardsThemOnceAndGrowsTheGoldenBoard) {
    for (int winners = 1; winners <= 3; ++winners) {
        SCOPED_TRACE(winners);
        // The last week's job is cut short by a crash, and runs whole when the server starts.
        CloseWeek(winners, winners == 3);
        for (Device& player : Players) ExpectWinnersShown(player, winners);
        Players[0].Do(fmt::format("shot {}/winners-{}.png", testing::TempDir(), winners));

        Device& anyone = Players[2];
        EXPECT_EQ(Entries(anyone, "PreviousWeek/WeeklyCoins"), static_cast<std::size_t>(winners));
        EXPECT_EQ(Entries(anyone, "GoldenLeader"), static_cast<std::size_t>(winners));
        EXPECT_EQ(Entries(anyone, "WeeklyCoins"), 0U);
        EXPECT_EQ(Entries(anyone, "WeeklyWins"), 0U);
    }
    // Each bundle lasts its 7 days from the close, also for the week whose job was cut short.
    const std::int64_t close = MachineTime() + 3 * Week;
    const auto lasts = [&](int player, const char* itemId) {
        const auto end = EndOf(player, itemId);
        return end && *end > close + 6 * Pelvar::MillisecondsPerDay &&
               *end < close + 8 * Pelvar::MillisecondsPerDay;
    };
    EXPECT_TRUE(lasts(0, "Striker_Golden"));
    EXPECT_TRUE(lasts(1, "Striker_Classic_6"));
    EXPECT_TRUE(lasts(2, "Striker_Classic_5"));
    EXPECT_FALSE(EndOf(1, "Striker_Golden"));
    EXPECT_FALSE(EndOf(2, "Striker_Golden"));
}

}  // namespace
}  // namespace test
