/*
 * Plays matches on one device, offline or against a bot, and checks what lies over the board: its
 * rotation, the settings menu, emojis and the results. Most tests start a match, drive it with
 * text commands and read the scene after a short wait. Stored settings have to be written before
 * the match starts, since the overlay is expected to come up with them. The fit of the results to
 * the screen is also checked as plain arithmetic, without a match.
 */
#include "engine/device/Prefs.h"
#include "engine/render/Camera.h"
#include "game/MatchTest.h"
#include "game/foundation/GameStatics.h"
#include "game/overlay/results/PVL_ResultsPanel.h"
#include "game/ui/audio/SoundSettings.h"

namespace Pelvar {
namespace {

using OverlayTest = MatchTest;

float CameraAngle() {
    // Dropping the sign makes a half turn read 180 whichever way round it was made.
    return std::abs(DeltaAngle(0, Camera::Main()->GetNode().Rotation()));
}

TEST_F(OverlayTest, TheBoardTurnsByTheStoredSettingAndByItsToggle) {
    StartMatch(GameplayState::Offline);
    Do("flick 0 0 2");
    AwaitNextShot();
    ASSERT_EQ(Turn(), 1);
    Driver.Wait(0.3);
    EXPECT_EQ(CameraAngle(), 180);

    Do("tap RotateToggle");
    Driver.Wait(0.3);
    EXPECT_EQ(CameraAngle(), 0);
    // The fallback is 1, so a 0 can only come from a value that the toggle has stored.
    EXPECT_EQ(Prefs::GetInt("Rotate-Enabled", 1), 0);
}

TEST_F(OverlayTest, TheSettingsShowWhatWasStoredAndTheBackKeyClosesOnlyTheTopmost) {
    // Switched off before the match, so that the single tap below must switch it on. A button that
    // ignored the stored value would end up off.
    SoundSettings::SetSoundEnabled(false);
    StartMatch(GameplayState::Bot);
    EXPECT_FALSE(Shows("MessagesButton"));
    EXPECT_FALSE(Shows("RotateToggle"));
    Do("tap MatchSettingsButton");
    Do("until MatchSound");
    Do("tap MatchSound");
    EXPECT_TRUE(SoundSettings::SoundEnabled());

    Do("tap LeaveMatch");
    Do("until PopUpReject");
    Do("key escape");
    // With the pop-up on top, the key must not reach the menu beneath it. Only the second press,
    // after the pop-up has been answered, closes the menu.
    EXPECT_TRUE(Match().IsMenuOpen());
    Do("tap PopUpReject");
    Do("until LeaveMatch");
    Do("key escape");
    EXPECT_FALSE(Match().IsMenuOpen());
    EXPECT_FALSE(Match().HasGameEnded());
}

TEST_F(OverlayTest, ASecondEmojiOutlastsTheFirst) {
    StartMatch(GameplayState::Offline);
    for (const char* emoji : {"Emoji1", "Emoji2"}) {
        Do("tap OppositeSeat");
        Do(fmt::format("until {}", emoji));
        Do(fmt::format("tap {}", emoji));
        Driver.Wait(1.5);
    }
    // At least 3 seconds have passed since the first emoji and 1.5 since the second. An emoji is
    // gone within 3 seconds, so a timer left over from the first would have hidden the second by
    // now.
    EXPECT_TRUE(Panel(1).EmojiHolder->ActiveSelf());
    EXPECT_FALSE(Panel(0).EmojiHolder->ActiveSelf());
    Driver.Wait(1.5);
    EXPECT_FALSE(Panel(1).EmojiHolder->ActiveSelf());
    EXPECT_EQ(Panel(1).CanvasGroup->Alpha(), 0.5f);
}

TEST_F(OverlayTest, TheResultsShowOnceAndLeadBackToTheStart) {
    StartMatch(GameplayState::Bot);
    Panel(1).PlayerTotalScore = 95;
    PVL_ResultsPanel::Instance()->Show();
    // The panel is already showing a loss by 95 points. This second call must change nothing, or a
    // win would replace it.
    PVL_ResultsPanel::Instance()->ShowAutomaticWin();
    Do("until ResultsContinue");
    EXPECT_TRUE(Shows("ResultsLose"));
    EXPECT_FALSE(Shows("ResultsCoins"));
    EXPECT_EQ(GameStatics::HappyEvents, -2);

    Do("tap ResultsContinue");
    Await([] { return !GameManager::Instance(); }, "the next scene");
}

TEST(ResultsFit, FollowsTheScreensShapeFromFourByThreeToThirteenBySix) {
    struct Case {
        float Shape;
        PVL_ResultsPanel::ShapeFit Fit;
    };
    // Shapes are height over width, held between 4:3 and 13:6. For 16:9 the way along is (1.7778 -
    // 1.3333) / 0.8333 = 0.5333, so the scale is 0.8 + 0.2 x 0.5333 = 0.9067, the padding 190 x
    // 0.4667 = 88.67, rounded to 89, and the drop 46.67. Shapes 1 and 2.5 lie outside and take the
    // values of the nearer end.
    for (const auto& [shape, fit] :
         {Case{1, {0.8f, 190, 100}}, Case{4 / 3.0f, {0.8f, 190, 100}},
          Case{16 / 9.0f, {0.9066667f, 89, 46.666668f}}, Case{13 / 6.0f, {1, 0, 0}}, Case{2.5f, {1, 0, 0}}}) {
        const auto [scale, padding, drop] = PVL_ResultsPanel::FitFor(shape);
        EXPECT_NEAR(scale, fit.Scale, 1e-4) << shape;
        EXPECT_EQ(padding, fit.TopPadding) << shape;
        EXPECT_NEAR(drop, fit.ButtonDrop, 1e-3) << shape;
    }
}

TEST_F(OverlayTest, TheResultsAreScaledToTheScreenAndKeepTheirButtonOnIt) {
    StartMatch(GameplayState::Bot);
    PVL_ResultsPanel::Instance()->Show();
    Do("until ResultsContinue");
    Driver.Wait(1);

    // The fit of a 9:16 screen, which the 520 x 924 units only come near.
    const auto fit = PVL_ResultsPanel::FitFor(16 / 9.0f);
    EXPECT_NEAR(FindNode("Scalar")->LocalScale().x, 0.9066667f, 1e-5);
    EXPECT_EQ(FindNode("ScoresVerticalGroup")->Get<Column>()->Pad.Top, fit.TopPadding);
    // Lowered by as much as the content shrinks, so it stays near the bottom, and wholly on the screen.
    const std::vector<float> button = Element("ResultsContinue")["rect"];
    // The rect is left, top, width and height, with the top counted downwards. The button's upper
    // edge may be at most 112 units above the bottom of the screen.
    EXPECT_GE(button[1], Screen::Height - 64 - 48);
    EXPECT_LE(button[1] + button[3], Screen::Height);
}

}  // namespace
}  // namespace Pelvar
