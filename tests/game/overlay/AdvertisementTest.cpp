/*
 * Plays interstitial and rewarded videos over a running offline match and checks what they leave
 * behind. The taps and waits follow the videos' own timing, so the lengths of the waits are part
 * of what is tested.
 */
#include "engine/audio/Mixer.h"
#include "game/MatchTest.h"
#include "game/store/ads/MediationAdvertismentsBase.h"
#include "game/store/ads/PersonaRewarded.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/popups/GenericPopUpUi.h"

namespace Pelvar {
namespace {

class AdvertisementTest : public MatchTest {
protected:
    void SetUp() override {
        StartMatch(GameplayState::Offline);
        Await([] { return Ads().IsRewardedAdAvailable(); }, "a video");
    }

    static MediationAdvertismentsBase& Ads() { return *MediationAdvertismentsBase::Instance(); }
    static bool IsMuted() { return Mixer::Volume(MixerGroup::Music) <= -80; }
};

// The first is closed as soon as it lets itself be, the second runs to its end.
TEST_F(AdvertisementTest, AnInterstitialMutesTheGameClosesAfterASecondAndCallsBackOnce) {
    // At 0.5 seconds the close button still refuses the tap, at 1.1 it takes it. The second round
    // never taps, so the video has to end by itself within the 3 seconds that follow. Comparing
    // the running count with the round catches a missing callback as well as a doubled one.
    for (int round = 1, calls = 0; round <= 2; ++round) {
        Ads().ShowInterstitial([&calls] { ++calls; });
        Driver.Wait(0.5);
        EXPECT_TRUE(IsMuted());
        EXPECT_TRUE(Fails("tap AdClose"));
        Driver.Wait(0.6);
        EXPECT_EQ(calls, round - 1);
        if (round == 1) Do("tap AdClose");
        Driver.Wait(3);
        EXPECT_FALSE(IsMuted());
        EXPECT_EQ(calls, round);
    }
}

TEST_F(AdvertisementTest, OnlyAFinishedVideoEarnsTheRewardAndThePopupAfterItStaysVisible) {
    int rewards = 0;
    const auto reward = [&rewards] {
        ++rewards;
        GenericPopUp::ShowMessage("General-Error-Occurred-Title", "General-Error-Occurred-Message");
    };
    GenericPopUpUi::Instance()->PersonaRewarded->Show("", 1500, reward, {});
    Do("until PersonaAccept");
    EXPECT_EQ(TextOf("PersonaAmount"), "1,500+");
    // The first video is closed early and earns nothing. The second runs on to its end, although
    // escape is pressed meanwhile.
    for (const char* line : {"tap PersonaAccept", "wait 1.1", "tap AdClose", "wait 6", "tap PersonaAccept",
                             "key escape", "until PersonaContinue"})
        Do(line);
    // Even the finished video pays only when PersonaContinue is tapped.
    EXPECT_EQ(rewards, 0);

    for (const char* line : {"tap PersonaContinue", "wait 1", "tap PopUpOk", "wait 1"}) Do(line);
    EXPECT_EQ(rewards, 1);
    // Both counts must be back at zero once the popup is closed, or a hold would outlast it.
    EXPECT_EQ(BackManager::CanBackLocker(), 0);
    EXPECT_EQ(GenericPopUp::CanDisableCanvasBlocker(), 0);
}

}  // namespace
}  // namespace Pelvar
