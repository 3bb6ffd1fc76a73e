// Boards closed on a real server, as players in processes of their own see them: weeks closed by the server's
// clock, with last week's winners, their bundles, the golden board and the emptied weekly boards, and an
// event played to its end.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "base/Files.h"
#include "base/Utf8.h"
#include "game/online/TableTest.h"
#include "server/players/Boards.h"
#include "server/players/Player.h"
#include "support/CrashingJobs.h"

namespace test {
namespace {

constexpr std::int64_t Week = 7 * Pelvar::MillisecondsPerDay;

std::int64_t MachineTime() {
    return std::chrono::system_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
}

/// Players whose games are stopped while the server's data is changed, and who then come back.
class ReturningPlayers : public TableTest {
protected:
    /// New guests, on the home screen when this returns.
    void Begin(int players) {
        _count = players;
        for (int player = 0; player < players; ++player) Start(player);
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

    server::Settings StoreSettings() const {
        return {.DataFolder = ServerFolder(), .Clock = [offset = _offset] { return MachineTime() + offset; }};
    }

    /// Stops the games and the server, runs `change` on the server's data, and starts them again, the server
    /// `days` later than before.
    void Pause(const std::function<void()>& change, int days = 0) {
        for (Device& player : Players) EXPECT_TRUE(player.Quit());
        Players.clear();
        const std::string port = Url().substr(Url().rfind(':') + 1);
        Server.reset();
        change();
        _offset += days * Pelvar::MillisecondsPerDay;
        Server.emplace(
            "pelvar-server",
            std::vector<std::string>{"--listen", "127.0.0.1:" + port, "--data-dir", ServerFolder().string(),
                                     fmt::format("--clock-offset={}d", _offset / Pelvar::MillisecondsPerDay)},
            Folder() / "server.log");
        ASSERT_THAT(Server->ReadLine(), testing::HasSubstr(Url()));
        Return();
    }
    /// The games start again. A returning guest signs in with the account that his device keeps.
    void Return() {
        Players.clear();
        for (int player = 0; player < _count; ++player) Start(player);
        for (Device& player : Players) player.Do("until GuestLogin 30");
        for (Device& player : Players) player.Do("tap GuestLogin");
    }

    /// At a table; the first player the most.
    void Win(int players, const std::function<int(int place)>& prize) {
        server::Store store(StoreSettings());
        store.Transact([&] {
            for (int place = 0; place < players; ++place) {
                server::Player winner(store, Ids[place]);
                server::Boards(store).RecordWin(winner, prize(place));
            }
        });
    }

    std::optional<std::int64_t> EndOf(int player, const std::string& itemId) {
        server::Store store(StoreSettings());
        server::Player owner(store, Ids[player]);
        const auto* item = owner.Inventory().GetItem(itemId);
        return item ? std::optional(item->EndDate.value) : std::nullopt;
    }

    /// A run of the game whose daily gift is ready tells so by a toast over the popups, a few seconds after
    /// home opens; a tap sends it away.
    void SendAwayGiftToast(Device& player) {
        if (!player.Shows("NotificationToast")) return;
        player.Do("tap NotificationToast");
        Wait(0.5);
    }

    /// How far the server's clock runs ahead of the machine's.
    std::int64_t Offset() const { return _offset; }

    std::vector<std::string> Ids;

private:
    std::int64_t _offset = 0;
    int _count = 0;
};

class WeeklyWinners : public ReturningPlayers {
protected:
    WeeklyWinners() { Begin(3); }

    /// The first `winners` players win this week, and the server starts a week later.
    void CloseWeek(int winners, bool crashHalfway = false) {
        Pause(
            [&] {
                Win(winners, [&](int place) { return 1000 * (winners - place); });
                if (crashHalfway) CrashHalfwayThroughTheJob();
            },
            7);
    }

    /// The jobs run in a process of their own, which dies as a crash would once the week's winners have been
    /// rewarded and before the job has finished.
    void CrashHalfwayThroughTheJob() {
        server::Settings settings = StoreSettings();
        settings.Clock = [offset = Offset() + Week] { return MachineTime() + offset; };
        CrashHalfwayThroughTheWeeklyJob(std::move(settings));
    }

    /// Home shows last week's winners to each player once, also to those who won nothing.
    void ExpectWinnersShown(Device& player, int cards) {
        Await("last week's winners", [&] {
            SendAwayGiftToast(player);
            if (player.Shows("OfferCancel")) player.Do("tap OfferCancel");
            return player.Shows("WinnersCard0");
        });
        Wait(2);
        int shown = 0;
        for (const char* card : {"WinnersCard0", "WinnersCard1", "WinnersCard2"}) shown += player.Shows(card);
        EXPECT_EQ(shown, cards);
    }

    std::size_t Entries(Device& player, const std::string& board) {
        const Json value = player.Do("db get Leaderboards_V2/" + board)["value"];
        return value.is_null() ? 0 : value.size();
    }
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

class EventEnd : public ReturningPlayers {
protected:
    EventEnd() { Begin(4); }

    void Operate(std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), {"--data-dir", ServerFolder().string()});
        ChildProcess command("pelvar-server", std::move(arguments), Folder() / "operator.log");
        ASSERT_EQ(command.Finish(), 0) << base::ReadFile(Folder() / "operator.log").value_or("");
    }
    void AwaitRewardPage(Device& player) {
        Await("the event's end", [&] {
            SendAwayGiftToast(player);
            if (player.Shows("OfferCancel")) player.Do("tap OfferCancel");
            return player.Shows("EventRewardButton");
        });
        // It opens under the loading cover, which then fades out.
        Wait(3);
    }
};

TEST_F(EventEnd, TheFirstThreeClaimTheirPlacesPrizeOnceAndTheFourthIsToldSo) {
    // The seeded event runs; each win at a table scores a point on its board.
    Pause([&] {
        for (int wins = 4; wins > 0; --wins) Win(wins, [](int) { return 1000; });
    });
    for (Device& player : Players) {
        AwaitElement(player, "MenuButton", 30);
        // The loading cover fades out.
        Wait(3);
        if (player.Shows("OfferCancel")) player.Do("tap OfferCancel");
        player.Do("tap EventsButton");
        AwaitElement(player, "EventGotIt");
        SendAwayGiftToast(player);
        player.Do("tap EventGotIt");
        AwaitElement(player, "EventBoardPage");
        SendAwayGiftToast(player);
        player.Do("tap EventLeaderboardClose");
    }
    Operate({"close-event", "Winter_Cup"});

    // The games start after the end, and each is told its place.
    Return();
    const std::vector<int> prizes{5000, 2500, 1000};
    for (int place = 0; place < 4; ++place) {
        SCOPED_TRACE(place);
        Device& player = Players[place];
        AwaitRewardPage(player);
        EXPECT_EQ(player.TextOf("EventRewardPlace"), std::to_string(place + 1));
        const int coins = player.Stored("ProfileStats/Coins").get<int>();
        if (place == 3) {
            EXPECT_EQ(player.TextOf("EventRewardButtonText"), "Okay");
            EXPECT_TRUE(player.Shows("EventLost"));
        } else {
            EXPECT_EQ(player.TextOf("EventRewardButtonText"), "Claim Reward");
        }
        player.Do("tap EventRewardButton");
        const int prize = place < 3 ? prizes[place] : 0;
        Await("the prize", [&] { return player.Stored("ProfileStats/Coins").get<int>() == coins + prize; });
        Wait(2);
        EXPECT_EQ(player.Stored("ProfileStats/Coins").get<int>(), coins + prize);
    }
    // Once settled, nobody is offered it again.
    Return();
    for (Device& player : Players) {
        AwaitElement(player, "MenuButton", 30);
        Wait(3);
        EXPECT_FALSE(player.Shows("EventRewardPage"));
    }
}

}  // namespace
}  // namespace test
