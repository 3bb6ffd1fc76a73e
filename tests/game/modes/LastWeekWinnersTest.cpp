#include <gmock/gmock.h>

#include "game/home/HomeTest.h"

namespace Pelvar {
namespace {

class LastWeekWinners : public HomeTest {
protected:
    /// Last week's winners, best first, by their bundles; "me" stands for the player.
    void OpenWith(const std::vector<std::pair<std::string, std::string>>& winners) {
        Operate([&](server::Store& store) {
            const server::Path board = "Leaderboards_V2/PreviousWeek/WeeklyCoins";
            store.Tree.Remove(board);
            for (int place = 0; const auto& [who, bundle] : winners) {
                const std::string id = who == "me" ? PelvarPlayer::UserId() : who;
                const int score = 9000 - 1000 * place++;
                store.Tree.Set(
                    board / id,
                    base::JsonValue().Set("0", id).Set("1", score).Set("2", "Winner").Set("4", bundle),
                    -score);
            }
            store.Tree.Remove("Resettable/Weekly/WeeklyCoins");
        });
        ComeHomeAgain();
        Driver.Wait(3);
    }
    bool SeenThisWeek() {
        bool seen = false;
        Operate([&](server::Store& store) {
            seen = store.Tree.Exists("Resettable/Weekly/WeeklyCoins/" + PelvarPlayer::UserId());
        });
        return seen;
    }
    int CardsShown() {
        int shown = 0;
        for (const char* card : {"WinnersCard0", "WinnersCard1", "WinnersCard2"}) shown += Shows(card);
        return shown;
    }
    int GiftsShown() {
        int shown = 0;
        for (const char* gift : {"WinnersGift0", "WinnersGift1", "WinnersGift2", "WinnersGift3"})
            shown += Shows(gift);
        return shown;
    }
};

TEST_F(LastWeekWinners, ShowAsManyCardsAndPrizesAsThereAre) {
    const struct {
        std::vector<std::pair<std::string, std::string>> Winners;
        int Gifts;
    } cases[] = {
        // The golden striker, then the bundle's two items.
        {{{"me", "First"}}, 3},
        {{{"bot001", "First"}, {"me", "Second"}}, 2},
        // A bundle that the game data does not know: only the golden striker.
        {{{"me", "Unknown"}, {"bot001", "Second"}, {"bot002", "Third"}}, 1},
        // Not among them: no prizes, a word of comfort.
        {{{"bot001", "First"}, {"bot002", "Second"}, {"bot003", "Third"}}, 0},
    };
    for (const auto& [winners, gifts] : cases) {
        SCOPED_TRACE(winners.size());
        OpenWith(winners);
        ASSERT_TRUE(Shows("WinnersNext"));
        EXPECT_EQ(CardsShown(), static_cast<int>(winners.size()));
        EXPECT_TRUE(SeenThisWeek());
        Tap({"WinnersNext"});
        Driver.Wait(1);
        EXPECT_EQ(GiftsShown(), gifts);
        EXPECT_EQ(Shows("WinnersHardLuck"), gifts == 0);
        EXPECT_EQ(Shows("WinnersBottomGifts"), gifts > 2);
        Tap({"WinnersNext"});
        Driver.Wait(1);
        EXPECT_FALSE(Shows("WinnersNext")) << "The second press closes it.";
    }
    // Seen, so it does not come again.
    ComeHomeAgain();
    Driver.Wait(3);
    EXPECT_FALSE(Shows("WinnersNext"));
}

TEST_F(LastWeekWinners, AreNotMarkedSeenWhileThereAreNoneToShow) {
    OpenWith({});
    EXPECT_FALSE(Shows("WinnersNext"));
    EXPECT_FALSE(SeenThisWeek()) << "no panel opened";
    // Once the week's board is in, the player still gets to see it.
    OpenWith({{"bot001", "First"}});
    EXPECT_TRUE(Shows("WinnersNext"));
    EXPECT_TRUE(SeenThisWeek());
}

}  // namespace
}  // namespace Pelvar
