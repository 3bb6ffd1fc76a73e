/*
 * Plays the tutorial through the pointer while offline, from the first puck to the queen and her
 * cover, and checks what fouls on the way cost. Pocket and Foul work out an aim and hand it to
 * Shoot, which returns when the striker is back in its base, so shots can simply follow each
 * other. The rules page that opens between stages has to be closed before the next shot.
 */
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/device/Prefs.h"
#include "game/MatchTest.h"
#include "game/match/tutorial/PuckTutorial.h"
#include "game/match/tutorial/StrikerTutorial.h"
#include "game/match/tutorial/TutorialBoard.h"
#include "game/match/tutorial/TutorialManager.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {
namespace {

/// Starts without a connection, and stops when the first puck lies ready.
class TutorialTest : public MatchTest {
protected:
    TutorialTest() : MatchTest({.Game = {.Server = "http://127.0.0.1:1"}}) {}

    void SetUp() override {
        Driver.StartGame();
        ChooseOffline("OfflineLocalButton");
        TapWhenShown("PopUpOk");
        Driver.Wait(1);
        Do("down 260 460");
        Do("up");
        Driver.Wait(1.5);
        EXPECT_EQ(TextOf("TutorialText"), Translation::Get("Tutorial-Stage-1-Text"));
        Do("flick 0 0 0");
        Driver.Wait(1);
    }

    void TapWhenShown(const std::string& name) {
        Do("until " + name + " 30");
        Do("tap " + name);
    }
    void ChooseOffline(const std::string& button) {
        Driver.Wait(6);
        TapWhenShown(button);
    }

    // Looked up anew at each call and dereferenced unchecked, so it may be used only while the
    // tutorial's board exists.
    static TutorialBoard& Board() { return *FindObject<TutorialBoard>(); }
    static int Score() { return TutorialManager::Instance()->playerScore; }

    void Shoot(float along, Vec2 target, float pull) {
        // The pull runs from the target back towards the striker, which then flies the opposite
        // way, at the target.
        const Vec2 drag = (Vec2{along, -BoardNumbers::BaseLine} - target).Normalized() * pull;
        Do(fmt::format("flick {} {} {}", along, drag.x, drag.y));
        Await([] { return Board().TutorialStriker->IsInBase; }, "the striker's return");
        Driver.Wait(1);
    }
    /// From the end of the base line across from the puck's corner.
    void Pocket(const PuckTutorial& puck) {
        const Vec2 position = puck.Position();
        const Vec2 pocket{std::copysign(BoardNumbers::PocketOffset, position.x), BoardNumbers::PocketOffset};
        // Aims 1.77 beyond the puck on the line from the pocket, so that the hit drives the puck
        // along that line. For a puck at (8.2, 8.2) the striker starts at x = -9 and aims at about
        // (6.95, 6.95), sending it to the upper right pocket.
        Shoot(std::copysign(9.0f, -position.x), position + (position - pocket).Normalized() * 1.77f, 5.5f);
    }
    void Foul() { Shoot(-9, {-BoardNumbers::PocketOffset, -BoardNumbers::PocketOffset}, 2); }
};

TEST_F(TutorialTest, LeadsThroughTheQueenToABotMatchAndIsNotAskedForAgain) {
    Pocket(*Board().FirstPuck);
    EXPECT_EQ(TextOf("Score"), "5");
    TapWhenShown("CloseRules");
    Driver.Wait(0.5);
    Pocket(*Board().Queen);
    EXPECT_EQ(TextOf("TutorialText"), Translation::Get("Tutorial-Stage-4-Text"));
    Pocket(*Board().CoverPuck);
    // The first puck's 5, the queen's 50 and the cover's 10; the last two arrive together when the
    // cover falls.
    EXPECT_EQ(Score(), 65);

    TapWhenShown("PopUpOk");
    AwaitFirstTurn();
    EXPECT_EQ(PhotonManager::Instance()->GameState, GameplayState::Bot);
    EXPECT_FALSE(Prefs::HasKey("Finished-Tutorial")) << "nobody is signed in";

    Match().ExitGame();
    // The same button now leads to an ordinary offline match, although no finished tutorial was
    // saved above.
    ChooseOffline("OfflineLocalButton");
    AwaitFirstTurn();
    EXPECT_EQ(PhotonManager::Instance()->GameState, GameplayState::Offline);
}

TEST_F(TutorialTest, OnlyTheFirstFoulCostsAPuckAndTheStrikerKeepsItsSize) {
    Pocket(*Board().FirstPuck);
    TapWhenShown("CloseRules");
    Driver.Wait(0.5);
    Foul();
    EXPECT_EQ(Score(), 0);
    EXPECT_FALSE(Board().FirstPuck->HasFallen);
    EXPECT_EQ(Board().TutorialStriker->StrikerRenderer->LocalScale().x, StrikerDisc::StrikerScale);

    // On the diagonal to the upper left pocket, so that Pocket has a straight line from the right
    // end of the base line.
    Do("place 1 -8.2 8.2");
    Pocket(*Board().Queen);
    Foul();
    // The first foul already cost the black puck, so this second one leaves the queen scored.
    EXPECT_TRUE(TutorialManager::Instance()->IsRedScored());
}

TEST_F(TutorialTest, AFoulReturnsTheQueenAndTheCoverThenWaitsForHer) {
    Pocket(*Board().FirstPuck);
    TapWhenShown("CloseRules");
    Driver.Wait(0.5);
    Pocket(*Board().Queen);
    Foul();
    // Here the queen falls before any foul, so the first foul brings her back and leaves the first
    // puck's 5 points.
    EXPECT_FALSE(TutorialManager::Instance()->IsRedScored());
    EXPECT_EQ(Score(), 5);
    TapWhenShown("CloseRules");
    Driver.Wait(0.5);

    Do("place 2 8.2 8.2");
    Pocket(*Board().CoverPuck);
    EXPECT_FALSE(Board().CoverPuck->HasFallen);
    // A cover potted while the queen is on the board does not count: it returns to its starting
    // place, give or take 2 units, and the rules are shown again.
    EXPECT_LT(Distance(Board().CoverPuck->Position(), TutorialBoard::WhitePos), 2);
    EXPECT_TRUE(Shows("CloseRules"));
}

}  // namespace
}  // namespace Pelvar
