#include <gmock/gmock.h>

#include "game/account/PelvarLocalDataBase.h"
#include "game/home/HomeTest.h"
#include "game/modes/leaderboards/LeaderImagedObject.h"
#include "game/modes/leaderboards/LeaderboardEntry.h"

namespace Pelvar {
namespace {

class Leaderboards : public HomeTest {
protected:
    /// Replaces the weekly coins board, and opens the tab in a new home scene.
    void OpenWith(int players, int myPlace) {
        Operate([&](server::Store& store) {
            const server::Path board = "Leaderboards_V2/WeeklyCoins";
            store.Tree.Remove(board);
            for (int place = 1; place <= players; ++place) {
                const std::string id =
                    place == myPlace ? PelvarPlayer::UserId() : "p" + std::to_string(place);
                store.Tree.Set(board / id,
                               base::JsonValue().Set("0", id).Set("1", 1000 - place).Set("2", "Player"),
                               place);
            }
        });
        PelvarLocalDataBase::RefreshCache(true);
        Reopen();
    }

    void Reopen() {
        ComeHomeAgain();
        Tap({"LeaderboardsTab"});
        Driver.Wait(0.5);
    }

    static std::string TextIn(std::string_view path) { return Find<Label>(path).Text(); }
    static std::size_t RowCount() {
        return FindNode("BoardRows")->GetAllInChildren<LeaderboardEntry>().size();
    }

    static bool IsWhollyInList(std::string_view name) {
        const Rect rect = FindNode(name)->WorldRect();
        return rect.Intersection(FindNode("BoardList")->WorldRect()) == rect;
    }
};

TEST_F(Leaderboards, TheOwnBarLeadsToTheOwnRowWhereverItIs) {
    for (const auto [players, place] : {std::pair(35, 30), {30, 17}, {21, 21}}) {
        OpenWith(players, place);
        EXPECT_EQ(RowCount(), std::min(players, 30) - 3);
        EXPECT_EQ(TextOf("PermPlace"), "#" + std::to_string(place));
        EXPECT_TRUE(IsWhollyInList("MyPlace"));
        EXPECT_FALSE(IsWhollyInList("MyRow"));
        Tap({"MyPlace"});
        EXPECT_TRUE(IsWhollyInList("MyRow")) << place;
        EXPECT_EQ(TextIn("MyRow/Name"), "You");
    }
    OpenWith(30, 4);
    EXPECT_FALSE(Shows("MyPlace"));
}

TEST_F(Leaderboards, AShortBoardLeavesThePodiumsOtherPlacesVacant) {
    OpenWith(2, 2);
    Tap({"AllTimeCoinsToggle"});
    EXPECT_THAT(Find<LeaderImagedObject>("ThirdPlace").UserId, testing::StartsWith("bot"));
    Tap({"WeeklyCoinsToggle"});
    EXPECT_EQ(TextIn("SecondPlace/Name"), "YOU");
    EXPECT_EQ(TextIn("ThirdPlace/Name"), "");
    EXPECT_EQ(RowCount(), 0);
    Tap({"WeeklyWinsToggle"});
    EXPECT_TRUE(Shows("EmptyText"));
}

TEST_F(Leaderboards, WithoutTheServerTheCacheServesAndTheRestCanBeRetried) {
    OpenWith(5, 0);
    GameStatics::Instance()->LeaderboardIds.clear();
    StopServer();
    Reopen();
    EXPECT_EQ(RowCount(), 2);
    EXPECT_THAT(GameStatics::Instance()->LeaderboardIds, testing::ElementsAre("p1", "p2", "p3", "p4", "p5"));

    Put("Leaderboards_V2/WeeklyWins/p9", {"p9", "7", "Late", ""});
    Tap({"WeeklyWinsToggle"});
    StartServer();
    Driver.Wait(40);
    Tap({"BoardRetry"});
    EXPECT_EQ(TextIn("FirstPlace/Name") + TextIn("FirstPlace/Score"), "LATE7");
}

}  // namespace

}  // namespace Pelvar
