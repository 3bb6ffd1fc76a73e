// Online matches from the table chooser to the results.
#include <algorithm>

#include "engine/core/World.h"
#include "game/account/PelvarPlayer.h"
#include "game/online/TableTest.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"

namespace test {
namespace {

using namespace std::chrono_literals;

constexpr int ToTheEnd = 1000;

class WholeMatch : public TableTest {
protected:
    // Read from the first player's game alone, so it fits only matches in which he still has the
    // board.
    std::vector<int> Scores() { return Players[0].Do("board")["scores"]; }

    /// For matches in which player n has seat n.
    void ExpectTheBestPaid() {
        const std::vector<int> scores = Scores();
        // Each seat that reaches the highest score counts as a winner, so a tie pays all who share
        // it: 40 and 70 expect only seat 1 to win, 50 and 50 expect both.
        for (std::size_t seat = 0; seat < Players.size(); ++seat) {
            ExpectSettled(Players[seat], scores.at(seat) == std::ranges::max(scores));
        }
    }
};

TEST_F(WholeMatch, TwoPlayersPlayItOutAndMeetAgain) {
    AddPlayers(2);
    StartMatch("ModeTwoPlayers");
    // The driver plays a whole match in a second or two, which the server would rightly not pay.
    AwaitLeastMatchTime();
    Play(ToTheEnd);
    FinishMatch();
    ExpectTheBestPaid();

    // All leave the results before anyone is awaited at home, so their ways back overlap.
    for (Device& player : Players) {
        AwaitElement(player, "PersonaCancel");
        player.Do("tap PersonaCancel");
        Wait(1);
        player.Do("tap ResultsContinue");
    }
    for (Device& player : Players) AwaitElement(player, "PlayOnline");
    Wait(3);
    // A win cheers the player up enough for a special offer on the way home.
    for (Device& player : Players) {
        if (player.Shows("OfferCancel")) player.Do("tap OfferCancel");
    }
    Wait(1);
    StartMatch("ModeTwoPlayers");
    Play(1);
    AwaitTurn();
}

TEST_F(WholeMatch, TheSecondToComeSeesHimselfAtTheFootOfTheFacingScreenToo) {
    AddPlayers(1);
    // The second player runs in this process, so his pictures can be read straight from the scene
    // through FindNode. He queues after Players[0], which makes him the second to come.
    AddPlayerHere();
    for (Device& player : Players) Queue(player, "ModeTwoPlayers");
    AwaitElement(Players[1], "Facing");
    Wait(1);
    const auto shown = [](const char* picture) {
        return Pelvar::FindNode(picture)->Get<Pelvar::PVL_PlayerPicture>()->ActivePictureDetails->UserId;
    };
    EXPECT_EQ(shown("FacingPicture0"), Pelvar::PelvarPlayer::UserId());
    EXPECT_EQ(shown("FacingPicture2"), Players[0].Do("whoami")["uid"].get<std::string>());
}

TEST_F(WholeMatch, FourPlayInTeams) {
    AddPlayers(4);
    StartMatch("ModeTeams");
    Play(8);
    FinishMatch();

    // The second to come is the creator's partner.
    const std::vector<int> scores = Scores();
    // Seats 0 and 2 play against 1 and 3, and players 0 and 1 hold the first pair, so
    // ExpectTheBestPaid, which takes player n for seat n, would not fit. Scores of 30, 10, 20 and
    // 25 give 50 - 35 = 15: players 0 and 1 win. At a lead of 0 neither team is expected to win.
    const int lead = scores.at(0) + scores.at(2) - scores.at(1) - scores.at(3);
    for (const int player : {0, 1}) ExpectSettled(Players[player], lead > 0);
    for (const int player : {2, 3}) ExpectSettled(Players[player], lead < 0);
}

TEST_F(WholeMatch, FourPlayEachForHimself) {
    AddPlayers(4);
    StartMatch("ModeFreeForAll");
    Play(8);
    FinishMatch();
    ExpectTheBestPaid();
}

TEST_F(WholeMatch, ItHoldsOnASlowLine) {
    AddPlayers(2, {"--net-delay", "150", "--net-jitter", "60"});
    Pace = 100ms;
    StartMatch("ModeTwoPlayers");
    Play(6);
    FinishMatch();
    ExpectTheBestPaid();
}

TEST_F(WholeMatch, ALonePlayerGetsABotAfterEighteenToTwentyFiveSeconds) {
    AddPlayers(1);
    Device& player = Players[0];
    Queue(player, "ModeTwoPlayers");
    const double waited = Await("the opponent", [&] { return player.Shows("Facing"); });
    // The bounds leave half a second below the 18 and one second above the 25.
    EXPECT_GE(waited, 17.5);
    EXPECT_LE(waited, 26);
    Wait(1);
    EXPECT_NE(player.TextOf("FacingName2"), "CPU");
    EXPECT_NE(player.TextOf("FacingName2"), "");

    AwaitFirstTurn();
    FinishMatch();
    ExpectSettled(player, true);
}

TEST_F(WholeMatch, BotsFillATableWhoseCreatorHasGivenUpWaiting) {
    AddPlayers(3);
    Queue(Players[0], "ModeTeams");
    Queue(Players[1], "ModeTeams");
    // A name beside the second player shows that the bots have begun to come before the creator
    // cancels.
    Await("the first bot", [&] { return !Players[1].TextOf("SearchName1").empty(); });
    Players[0].Do("tap CancelSearch");
    Gone.push_back(&Players[0]);
    Wait(1);
    Queue(Players[2], "ModeTeams");

    AwaitFirstTurn();
    // Two players and two bots make up the four. The board is read from Players[2], since
    // Players[0] gave up his place.
    EXPECT_EQ(Players[2].Do("board")["scores"].size(), 4u);
    Play(4);
    FinishMatch();
    EXPECT_TRUE(Players[0].Shows("PlayTable0"));
}

}  // namespace
}  // namespace test
