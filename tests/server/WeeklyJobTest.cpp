// The weekly job of the real server, brought on by its clock option.
#include <gmock/gmock.h>

#include "server/Program.h"
#include "server/players/Boards.h"
#include "server/players/Player.h"
#include "support/CrashingJobs.h"

namespace {

using testing::ElementsAre;
using testing::SizeIs;

constexpr std::int64_t Week = 7 * Pelvar::MillisecondsPerDay;
const std::string LastWeek = "Leaderboards_V2/PreviousWeek/WeeklyCoins";
const std::string Golden = "Leaderboards_V2/GoldenLeader";

std::int64_t MachineTime() {
    return std::chrono::system_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
}

class WeeklyJob : public Program {
protected:
    void RecordWin(const TestPlayer& player, int reward) {
        Store.Transact([&] {
            server::Player winner(Store, player.Id);
            server::Boards(Store).RecordWin(winner, reward);
        });
    }
    std::optional<std::int64_t> EndOf(const TestPlayer& player, const std::string& itemId) {
        server::Player owner(Store, player.Id);
        const auto* item = owner.Inventory().GetItem(itemId);
        return item ? std::optional(item->EndDate.value) : std::nullopt;
    }
    /// Runs the jobs a week ahead in a process of their own, which dies as a crash would once the week's
    /// winners have been rewarded, before the job has finished.
    void CrashHalfwayThroughTheWeek() {
        server::Settings settings = Settings;
        settings.Clock = [] { return MachineTime() + Week; };
        test::CrashHalfwayThroughTheWeeklyJob(std::move(settings));
    }
};

TEST_F(WeeklyJob, AnOffsetClockClosesTheWeekOnceAlsoAfterACrashHalfwayThrough) {
    TestPlayer first, second;
    {
        // This week is noted as the one that the job last saw.
        const Serving serving(*this);
        first = NewPlayer("First");
        second = NewPlayer("Second");
    }
    RecordWin(first, 2000);
    RecordWin(second, 1000);
    Store.Transact([&] { Store.Tree.Write("Resettable/Weekly/WeeklyCoins/" + first.Id, true); });

    CrashHalfwayThroughTheWeek();
    EXPECT_FALSE(Store.Tree.Exists(LastWeek)) << "a crash keeps nothing of the job";
    EXPECT_FALSE(EndOf(first, "Striker_Golden"));
    EXPECT_THAT(Store.Tree.Keys("Leaderboards_V2/WeeklyCoins"), SizeIs(2));

    std::optional<std::int64_t> golden;
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        // The server does the jobs that are due before it listens.
        const Serving serving(*this, "--clock-offset 7d");
        ASSERT_TRUE(Store.Tree.Exists(LastWeek));
        EXPECT_THAT(Store.Tree.Keys(LastWeek), ElementsAre(first.Id, second.Id));
        EXPECT_THAT(Store.Tree.Keys(Golden), SizeIs(1));
        EXPECT_FALSE(Store.Tree.Exists("Leaderboards_V2/WeeklyCoins"));
        EXPECT_FALSE(Store.Tree.Exists("Leaderboards_V2/WeeklyWins"));
        EXPECT_FALSE(Store.Tree.Exists("Resettable/Weekly"));
        // The bundles run from the close for their 7 days, once.
        if (!golden) golden = EndOf(first, "Striker_Golden");
        ASSERT_TRUE(golden);
        EXPECT_EQ(EndOf(first, "Striker_Golden"), golden);
        EXPECT_GT(*golden, MachineTime() + Week + 6 * Pelvar::MillisecondsPerDay);
        EXPECT_EQ(EndOf(first, "Puck_Classic_5"), golden);
        EXPECT_TRUE(EndOf(second, "Striker_Classic_6"));
        EXPECT_FALSE(EndOf(second, "Striker_Golden"));
    }
}

TEST_F(WeeklyJob, TheClockOffsetTakesAWholeNumberAndAUnit) {
    for (const char* offset : {"7", "d", "7w", "1.5d", "x7d", "99999999999d"}) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(Run(std::string("audit --clock-offset ") + offset).Status, 1);
    }
    EXPECT_EQ(Run("audit --clock-offset=-36h").Status, 0);
}

}  // namespace
