/*
 * Checks an event's leaderboard, its rules page and its reward page against a server whose store
 * the tests edit directly. A test first fills the board, then either opens it from home or closes
 * the event and comes home to the reward. Changes in the store reach the game with a delay, so the
 * helpers poll until its data has caught up. Preference keys show whether a reward has been seen
 * or claimed.
 */
#include <gmock/gmock.h>

#include <thread>

#include "engine/device/Prefs.h"
#include "game/foundation/GameStatics.h"
#include "game/home/HomeTest.h"
#include "game/home/news/NewsLinks.h"
#include "game/home/panel/PVL_HomePanel.h"
#include "game/ui/back/BackManager.h"
#include "server/operator/Operator.h"

namespace Pelvar {
namespace {

/// The event that every new server runs for its first week.
constexpr const char* Cup = "Winter_Cup";

class EventBoard : public HomeTest {
protected:
    /// Others at the places before `myPlace`, from 1, and the player there; 0 leaves the player out.
    void PutBoard(int players, int myPlace) {
        Operate([&](server::Store& store) {
            const server::Path board = server::Path("Leaderboards_V2") / Cup;
            // Clears the rows of an earlier call, so that one test can put up several boards in
            // turn.
            store.Tree.Remove(board);
            for (int place = 1; place <= players; ++place) {
                const std::string id =
                    place == myPlace ? PelvarPlayer::UserId() : "e" + std::to_string(place);
                // The last argument is the priority that orders the rows, the points made negative
                // so that the best comes first: place 5 has 95 points and priority -95.
                store.Tree.Set(
                    board / id,
                    base::JsonValue().Set("0", id).Set("1", 100 - place).Set("2", "Racer").Set("3", ""),
                    -100.0 + place);
            }
        });
    }
    void EndCup() {
        Operate([](server::Store& store) { server::Operator::CloseEvent(store, Cup); });
        // This device's clock too, so that it sees the end.
        PassHours(0);
        // Until the game has the changed game data.
        for (int i = 0;
             i < 100 && JDateTime::Now() < GameStatics::Data().Events.at(0).EndDate.AddMilliseconds(1); ++i) {
            // Real time has to pass for the server's change to arrive, and the game has to run to
            // take it in, hence both waits. A hundred rounds allow at least ten real seconds.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            Driver.Wait(0.1);
        }
        // A failure here leaves only this helper, which is why the tests check for the reward page
        // themselves.
        ASSERT_GE(JDateTime::Now(), GameStatics::Data().Events.at(0).EndDate);
        ComeHomeAgain();
        Do("until EventRewardButton 10");
    }
    // The back stack must be empty too: an entry left behind by a closed page would still take the
    // back key.
    bool Closed() {
        Driver.Wait(1);
        return !Shows("EventBoardPage") && !Shows("EventRulesPage") && BackManager::Count() == 0;
    }
    static std::string TextIn(std::string_view path) { return Find<Label>(path).Text(); }
    int Coins() { return Stored("ProfileStats/Coins").get<int>(); }
};

TEST_F(EventBoard, OpensFromHomeAndFromANewsLinkAndClosesFromBoth) {
    PutBoard(12, 5);
    Tap({"EventsButton"});
    EXPECT_TRUE(Shows("EventRulesPage")) << "The rules come first, once.";
    Tap({"EventGotIt"});
    Driver.Wait(1);
    EXPECT_TRUE(Shows("EventBoardPage"));
    EXPECT_EQ(TextIn("EventMyPlace/Place"), "5");
    Tap({"EventLeaderboardClose"});
    EXPECT_TRUE(Closed());

    RunNewsLink(std::string("Event#") + Cup);
    Driver.Wait(1);
    EXPECT_TRUE(Shows("EventBoardPage"));
    EXPECT_FALSE(Shows("EventRulesPage"));
    Tap({"EventLeaderboardClose"});
    EXPECT_TRUE(Closed()) << "Opened from a link, the close button works too.";

    RunNewsLink("Event#Another_Cup");
    Driver.Wait(1);
    EXPECT_FALSE(Shows("EventBoardPage"));
}

TEST_F(EventBoard, AFullBoardWithoutThePlayerShowsTheOwnScoreBeyondIt) {
    // The player is 31st with 100 - 31 = 69 points, just behind the 30 others, so the bar says
    // "+30" instead of a place.
    PutBoard(31, 31);
    Tap({"EventsButton", "EventGotIt"});
    Driver.Wait(1);
    EXPECT_EQ(TextIn("EventMyPlace/Place"), "+30");
    EXPECT_EQ(TextIn("EventMyPlace/Score"), "69");
}

TEST_F(EventBoard, BeforeThePlayerScoresHisOwnBarStillBearsHisName) {
    // The bar shows the place the player would take: 1 on an empty board, 5 behind four others.
    for (const auto [players, place] : {std::pair(0, "1"), std::pair(4, "5")}) {
        PutBoard(players, 0);
        Tap({"EventsButton"});
        // The rules appear on the first round only, so the second must not insist on the button.
        if (Shows("EventGotIt")) Tap({"EventGotIt"});
        Driver.Wait(1);
        EXPECT_EQ(TextOf("EventLeaderboardTitle"), "Event");
        EXPECT_EQ(FindNode("EventList/Empty")->ActiveInHierarchy(), players == 0);
        EXPECT_EQ(TextIn("EventMyPlace/Place"), place);
        EXPECT_EQ(TextIn("EventMyPlace/Name"), PelvarPlayer::LocalMiniProfile().DisplayName);
        EXPECT_EQ(TextIn("EventMyPlace/Score"), "0");
        Tap({"EventLeaderboardClose"});
        ASSERT_TRUE(Closed());
    }
}

TEST_F(EventBoard, AnEventWithoutPicturesStillOffersItsPrize) {
    Operate([](server::Store& store) {
        server::Operator::CreateEvent(
            store,
            R"({"EventId": "Bare_Cup", "MinVersion": "0.0.0", "MaxVersion": "999.999.999", "Rules": ["a", "b", "c"],
                       "Prizes": [[{"Id": "Coins", "Amount": 10}]]})");
        server::Operator::OpenEvent(store, "Bare_Cup", 1);
        // Written before the event closes, so that it ends with the player alone on the board, in
        // first place.
        store.Tree.Set(server::Path("Leaderboards_V2/Bare_Cup") / PelvarPlayer::UserId(),
                       base::JsonValue().Set("0", PelvarPlayer::UserId()).Set("1", 3).Set("2", "Me"), -3.0);
        server::Operator::CloseEvent(store, "Bare_Cup");
    });
    PassHours(0);
    // Both must hold: the game has received the new event, and its end has passed by this device's
    // clock.
    const auto known = [] {
        for (const Events& event : GameStatics::Data().Events)
            if (event.EventId == "Bare_Cup" && event.EndDate <= JDateTime::Now()) return true;
        return false;
    };
    for (int i = 0; i < 100 && !known(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Driver.Wait(0.1);
    }
    ASSERT_TRUE(known());
    ComeHomeAgain();
    Do("until EventRewardButton 10");
    EXPECT_EQ(TextOf("EventRewardPlace"), "1");
    EXPECT_EQ(TextOf("EventRewardButtonText"), "Claim Reward");
}

TEST_F(EventBoard, APrizeIsMarkedSeenOnlyOnceItIsSettled) {
    PutBoard(5, 2);
    EndCup();
    ASSERT_TRUE(Shows("EventRewardPage"));
    EXPECT_EQ(TextOf("EventRewardPlace"), "2");
    EXPECT_EQ(TextOf("EventRewardButtonText"), "Claim Reward");
    // Read before the server stops, so that the sum at the end covers the failed claim as well as
    // the good one.
    const int before = Coins();

    StopServer();
    Tap({"EventRewardButton"});
    Driver.Wait(3);
    EXPECT_FALSE(Prefs::HasKey(std::string(Cup) + "_reward_seen"))
        << "A failed claim must not lose the prize.";
    EXPECT_TRUE(Shows("PopUpOk")) << "The error is told.";
    Tap({"PopUpOk"});
    StartServer();
    ComeHomeAgain();
    Do("until EventRewardButton 10");
    ASSERT_TRUE(Shows("EventRewardPage")) << "Offered again.";
    Tap({"EventRewardButton"});
    Driver.Wait(3);
    EXPECT_TRUE(Prefs::HasKey(std::string("One_Time_Gift_") + Cup));
    EXPECT_TRUE(Prefs::HasKey(std::string(Cup) + "_reward_seen"));
    // Two taps on the button, one payment: the failed claim added nothing.
    EXPECT_EQ(Coins(), before + 2500);
}

TEST_F(EventBoard, TheFourthIsToldSoAndAsksNothing) {
    PutBoard(5, 4);
    EndCup();
    ASSERT_TRUE(Shows("EventRewardPage"));
    EXPECT_EQ(TextOf("EventRewardButtonText"), "Okay");
    EXPECT_TRUE(Shows("EventLost"));
    Tap({"EventRewardButton"});
    Driver.Wait(1);
    // With no prize to settle, the tap alone marks the page as seen, and no gift is recorded. The
    // page therefore stays away on the next visit.
    EXPECT_TRUE(Prefs::HasKey(std::string(Cup) + "_reward_seen"));
    EXPECT_FALSE(Prefs::HasKey(std::string("One_Time_Gift_") + Cup));
    ComeHomeAgain();
    Driver.Wait(2);
    EXPECT_FALSE(Shows("EventRewardPage"));
}

TEST_F(EventBoard, AnOfferDueOverTheRewardPageWaitsUntilThePageIsLeft) {
    PutBoard(5, 4);
    EndCup();
    GameStatics::HappyEvents = 7;
    PVL_HomePanel::ShowOffer();
    Driver.Wait(2);
    // The page locks the back key, and the offer closes only through it: it would cover the page for good.
    EXPECT_FALSE(Shows("OfferCancel"));
    Tap({"EventRewardButton"});
    // ShowOffer is not called again: the offer that was held back comes up by itself once the page
    // is left.
    Do("until OfferCancel 10");
    Tap({"OfferCancel"});
    Driver.Wait(1);
    EXPECT_FALSE(Shows("OfferCancel"));
    // Page and offer must both have released the back key, or it would stay dead on the home
    // screen.
    EXPECT_EQ(BackManager::CanBackLocker(), 0);
}

}  // namespace
}  // namespace Pelvar
