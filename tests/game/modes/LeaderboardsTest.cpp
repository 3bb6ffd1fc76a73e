/*
 * Runs the leaderboards tab of a real home scene against a test server whose boards the tests
 * write themselves. A test usually fills a board through the server's store, comes home again and
 * opens the tab, then reads labels, row counts and positions from the scene by node name. The
 * first three places stand on a podium and the rest are rows, so row counts here are always three
 * less than the places listed. The golden leaders have a panel of their own, opened by a button.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "game/account/PelvarLocalDataBase.h"
#include "game/foundation/GameStatics.h"
#include "game/home/HomeTest.h"
#include "game/modes/leaderboards/LeaderImagedObject.h"
#include "game/modes/leaderboards/LeaderboardEntry.h"
#include "game/ui/text/LanguageSelector.h"

namespace Pelvar {
namespace {

class Leaderboards : public HomeTest {
protected:
    /// Replaces the weekly coins board, and opens the tab in a new home scene.
    void OpenWith(int players, int myPlace) {
        // Place 1 gets 999 points, place 2 gets 998 and so on, and the place itself is the sort
        // value. A myPlace of 0 matches no place, since places start at 1, so the player is then
        // absent from the board.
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
        // The board must be complete before this and before the scene is reopened, as the tab is
        // read straight afterwards.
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

    // A rectangle equals its overlap with the list only when no part of it sticks out, so a row
    // cut off at the edge counts as outside.
    static bool IsWhollyInList(std::string_view name) {
        const Rect rect = FindNode(name)->WorldRect();
        return rect.Intersection(FindNode("BoardList")->WorldRect()) == rect;
    }
};

TEST_F(Leaderboards, TheOwnBarLeadsToTheOwnRowWhereverItIs) {
    // The list stops at place 30: with 35 players there are 30 - 3 = 27 rows, and with 21 there
    // are 18. Places 30 and 21 are the last row of their boards, 17 is one in the middle.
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
    // Place 4 is the first row under the podium, so the bar that leads to the own row is not
    // shown.
    OpenWith(30, 4);
    EXPECT_FALSE(Shows("MyPlace"));
}

TEST_F(Leaderboards, AShortBoardLeavesThePodiumsOtherPlacesVacant) {
    OpenWith(2, 2);
    // The all-time board comes first because it fills the third place; the empty name afterwards
    // then proves that switching boards clears it.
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
    // Emptied so that the ids found below can only have been set by reopening the tab without the
    // server.
    GameStatics::Instance()->LeaderboardIds.clear();
    StopServer();
    Reopen();
    EXPECT_EQ(RowCount(), 2);
    EXPECT_THAT(GameStatics::Instance()->LeaderboardIds, testing::ElementsAre("p1", "p2", "p3", "p4", "p5"));

    // The entry is written and its tab chosen while the server is down, so the name can appear
    // only through the retry. The podium shows names in capitals, hence LATE followed by the score
    // 7.
    Put("Leaderboards_V2/WeeklyWins/p9", {"p9", "7", "Late", ""});
    Tap({"WeeklyWinsToggle"});
    StartServer();
    Driver.Wait(40);
    Tap({"BoardRetry"});
    EXPECT_EQ(TextIn("FirstPlace/Name") + TextIn("FirstPlace/Score"), "LATE7");
}

TEST_F(Leaderboards, TheGoldenLeadersComeNewestFirstOnceThereAreAny) {
    Reopen();
    EXPECT_FALSE(Shows("GoldenLeaderButton"));

    const std::int64_t week = 7 * MillisecondsPerDay;
    const std::int64_t now = ServerNow();
    Operate([&](server::Store& store) {
        // Keys in the order of time, as the weekly job writes them; the player won twice. Each is days away
        // from a whole number of weeks, since the device's clock may lag the server's by the time that the
        // test takes.
        const auto add = [&](const std::string& id, std::int64_t time, const char* name) {
            // Padding to 15 digits makes the keys sort as text in the same order as the times sort
            // as numbers.
            store.Tree.Set(server::Path("Leaderboards_V2/GoldenLeader") / fmt::format("{:015}", time),
                           base::JsonValue().Set("0", id).Set("1", JDateTime{time}).Set("2", name),
                           double(time));
        };
        // The ages are 24, 15, 9 and 31 days, which in whole weeks are 3, 2, 1 and 4. They are not
        // added in order of age, so the order on screen has to come from the times.
        add("g1", now - 3 * week - 3 * MillisecondsPerDay, "Oldest");
        add(PelvarPlayer::UserId(), now - 2 * week - MillisecondsPerDay, "Meera");
        add("g2", now - MillisecondsPerDay * 9, "Newest");
        add(PelvarPlayer::UserId(), now - 4 * week - 3 * MillisecondsPerDay, "Meera");
    });
    Reopen();
    Tap({"GoldenLeaderButton"});
    Driver.Wait(1);
    EXPECT_EQ(TextIn("GoldenThisWeek/Name"), "Newest");
    EXPECT_EQ(TextIn("GoldenThisWeek/Score"), "Last week") << "The newest, whatever its age.";
    const auto others = FindNode("GoldenRows")->GetAllInChildren<LeaderboardEntry>();
    ASSERT_EQ(others.size(), 3u);
    // The player's own rows open no card.
    std::vector<std::string> rows;
    // Each row is put into one string, such as "g1 opens 3 weeks ago", so that a single comparison
    // checks order, owner, button and age together.
    for (const LeaderboardEntry* row : others) {
        const bool opens = row->GetNode().GetInChildren<Button>(true)->Interactable();
        rows.push_back(row->UserId + (opens ? " opens" : "") + " " +
                       Find<Label>(row->GetNode().Name + "/Score").Text());
    }
    const std::string me = PelvarPlayer::UserId();
    EXPECT_THAT(rows, testing::ElementsAre(me + " 2 weeks ago", "g1 opens 3 weeks ago", me + " 4 weeks ago"));
}

TEST_F(Leaderboards, TheGoldenLeadersAreReadFromTheSideWhereTheLanguageStarts) {
    const std::int64_t now = ServerNow();
    Operate([&](server::Store& store) {
        // Two winners are needed: the one of 3 days ago fills the card, and the one of 10 days ago
        // gives the list a row to measure.
        for (const std::int64_t days : {3, 10}) {
            const std::int64_t time = now - days * MillisecondsPerDay;
            store.Tree.Set(server::Path("Leaderboards_V2/GoldenLeader") / fmt::format("{:015}", time),
                           base::JsonValue().Set("0", "g" + std::to_string(days)).Set("1", JDateTime{time}),
                           double(time));
        }
    });
    for (const Language language : {Language::Arabic, Language::English}) {
        LanguageSelector::ChangeLanguage(language);
        Reopen();
        Tap({"GoldenLeaderButton"});
        Driver.Wait(1);
        // The sign mirrors the comparison, so one pair of checks serves both directions: in
        // English the picture is left of the name and the score right of it, in Arabic the
        // reverse.
        const float side = language == Language::Arabic ? 1 : -1;
        const auto row = FindNode("GoldenRows")->GetAllInChildren<LeaderboardEntry>().at(0);
        for (const std::string& card : {std::string("GoldenThisWeek"), row->GetNode().Name}) {
            const auto across = [&](std::string_view part) {
                return FindNode(card + "/" + std::string(part))->WorldRect().Center().x;
            };
            EXPECT_GT(side * (across("Picture") - across("Name")), 50) << card;
            EXPECT_LT(side * (across("Score") - across("Name")), 0) << card;
        }
        Do("key escape");
        Driver.Wait(1);
    }
}

TEST_F(Leaderboards, ThePodiumIsReadFromTheSideWhereTheLanguageStarts) {
    for (const Language language : {Language::Arabic, Language::English}) {
        LanguageSelector::ChangeLanguage(language);
        OpenWith(3, 0);
        const auto across = [](std::string_view place) { return FindNode(place)->WorldRect().Center().x; };
        const float side = language == Language::Arabic ? 1 : -1;
        // The second place stands on the side where reading starts, left of the first in English
        // and right of it in Arabic, with the third opposite.
        EXPECT_GT(side * (across("SecondPlace") - across("FirstPlace")), 100);
        EXPECT_LT(side * (across("ThirdPlace") - across("FirstPlace")), -100);
    }
}

}  // namespace
}  // namespace Pelvar
