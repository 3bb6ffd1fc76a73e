#include "engine/device/Prefs.h"
#include "engine/render/Camera.h"
#include "game/MatchTest.h"
#include "game/overlay/results/PVL_ResultsPanel.h"
#include "game/ui/audio/SoundSettings.h"

namespace Pelvar {
namespace {

using OverlayTest = MatchTest;

float CameraAngle() {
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
    EXPECT_EQ(Prefs::GetInt("Rotate-Enabled", 1), 0);
}

TEST_F(OverlayTest, TheSettingsShowWhatWasStoredAndTheBackKeyClosesOnlyTheTopmost) {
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
    EXPECT_TRUE(Match().IsMenuOpen);
    Do("tap PopUpReject");
    Do("until LeaveMatch");
    Do("key escape");
    EXPECT_FALSE(Match().IsMenuOpen);
    EXPECT_FALSE(Match().HasGameEnded);
}

TEST_F(OverlayTest, ASecondEmojiOutlastsTheFirst) {
    StartMatch(GameplayState::Offline);
    for (const char* emoji : {"Emoji1", "Emoji2"}) {
        Do("tap OppositeSeat");
        Do(fmt::format("until {}", emoji));
        Do(fmt::format("tap {}", emoji));
        Driver.Wait(1.5);
    }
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
    PVL_ResultsPanel::Instance()->ShowAutomaticWin();
    Do("until ResultsContinue");
    EXPECT_TRUE(Shows("ResultsLose"));
    EXPECT_FALSE(Shows("ResultsCoins"));
    EXPECT_EQ(GameStatics::HappyEvents, -2);

    Do("tap ResultsContinue");
    Await([] { return !GameManager::Instance(); }, "the next scene");
}

}  // namespace
}  // namespace Pelvar
