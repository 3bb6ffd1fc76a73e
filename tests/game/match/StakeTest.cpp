// What a match costs, against the real server.
#include "engine/core/Scenes.h"
#include "engine/gui/Gui.h"
#include "engine/render/Camera.h"
#include "game/MatchTest.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/MatchInHand.h"
#include "game/match/board/Board.h"
#include "game/match/board/StrikerSlider.h"
#include "game/services/auth/Authentication.h"
#include "game/services/database/FirebaseDatabaseClient.h"

namespace Pelvar {
namespace {

/// The parameter says whether the bot is shown as an online player.
class StakeTest : public MatchTest, public testing::WithParamInterface<bool> {
protected:
    // The local player is written to the server once signed in, so that the tests have stored
    // coins and powder to compare with.
    void SetUp() override {
        Boot();
        Authentication::AnonymousAuthentication({}, {});
        Await([] { return PelvarPlayer::FirebaseUser() && GameStatics::Instance()->GameData; },
              "the sign-in");
        PelvarPlayer::LocalMiniProfile().UserId = PelvarPlayer::UserId();
        PelvarPlayer::LocalMiniProfile().DisplayName = "Nadia";
        FirebaseDatabaseClient::SetRawJsonDataToLocation(PelvarPlayer::LocalPlayerDataPath(),
                                                         PelvarPlayer::LocalPlayer());
        Driver.Wait(0.2);
    }

    // Asks the database rather than the local player, so a change made on this device alone does
    // not count.
    int Stored(const std::string& stat) {
        return Do("db get " + PelvarPlayer::LocalPlayerDataPath() + "ProfileStats/" + stat)["value"];
    }

    // Builds the bot's match by hand instead of through the menus. The hub leaves the room
    // callbacks before the room is joined, so that the join does not reach it through them, and
    // bot and tier are set before the scene that needs them loads.
    static void StartAgainstBot(bool shownAsOnline) {
        const auto hub = PhotonManager::Instance();
        auto& rooms = hosted::RoomClient::Instance();
        rooms.RemoveCallbacks(*hub);
        hub->OnlineAi = shownAsOnline;
        hub->LoadCpu();
        rooms.JoinRandomRoom();
        MatchInHand::Instance()->BotInfo = PlayerBasicInfo("bot001", "Omar", "1#2#---");
        MatchInHand::Instance()->SelectedTier = GameStatics::Data().Tiers.front();
        Scenes::Load(GameStatics::GAMEPLAY);
    }
};

TEST_P(StakeTest, TakesThePowderUsedAndOnlyAPaidMatchsStake) {
    const bool paid = GetParam();
    const int coins = Stored("Coins");
    // The local count starts from the stored one, so that the single use below lowers both from
    // the same number.
    const int powder = PelvarPlayer::LocalStats().PowderUses = Stored("PowderUses");
    ASSERT_GT(powder, 1);

    StartAgainstBot(paid);
    Do("until SkipPowder 20");
    // The one use of powder in this match, made while the phase is still open.
    Driver.Press({260, 460});
    Driver.Release();
    Do("tap SkipPowder");
    AwaitFirstTurn();
    // Past the end of the phase's own countdown, which must not start the match a second time.
    Driver.Wait(12);

    // The bot shown as an online player costs the first tier's price; the plain CPU match leaves
    // the coins alone.
    EXPECT_EQ(Stored("Coins"), paid ? coins - GameStatics::Data().Tiers.front().Price : coins);
    EXPECT_EQ(Stored("PowderUses"), powder - 1);
    EXPECT_EQ(Shows("MatchReward"), paid);
    EXPECT_EQ(Panel(1).PlayerName->Text(), paid ? "Omar" : "CPU");
}

TEST_F(StakeTest, ThePowderPhasesSkipLeavesThePlacementSliderUncovered) {
    PelvarPlayer::LocalStats().PowderUses = Stored("PowderUses");
    StartAgainstBot(false);
    Do("until SkipPowder 20");
    const Board& board = *FindObject<Board>();
    // The knob's place in the world goes through the camera's view to get the point on the screen
    // where a finger would touch it.
    const Vec2 knob = board.Cam->View() * board.Sliders.front()->PlayerMirror->Position();
    const Node* front = Gui::HitTest(knob);
    // Searching the whole path also catches a child of the skip button. The message is built only
    // on failure, and then `front` is not null.
    EXPECT_FALSE(front && front->Path().find("SkipPowder") != std::string::npos) << front->Path();
}

INSTANTIATE_TEST_SUITE_P(Match, StakeTest, testing::Bool());

}  // namespace
}  // namespace Pelvar
