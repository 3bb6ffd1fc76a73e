/*
 * Earns coins through the extra rewards popup, by sharing a link and by watching videos, and
 * compares the stored balance after each reward. Open brings the popup up from the home button,
 * and Notice waits for the message that follows a reward, reads it and closes it. The last test
 * leaves the popup out and edits the local stats directly to see when the home button is disabled.
 */
#include <gmock/gmock.h>

#include "engine/device/Device.h"
#include "game/home/HomeTest.h"
#include "game/ui/back/BackManager.h"

namespace Pelvar {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

/// The seed pays 500 coins a video and 750 a share.
class ExtraRewards : public HomeTest {
protected:
    void Open() {
        Tap({"WatchAdButton"});
        Do("until ExtraRewardsTitle");
    }

    /// The notice that follows a reward, which it then closes.
    std::string Notice() {
        Do("until WatchAdOk 20");
        const std::string text = TextOf("WatchAdTitle") + " | " + TextOf("WatchAdMessage");
        // The texts are read before this tap, because it closes the notice that holds them.
        Tap({"WatchAdOk"});
        Driver.Wait(1);
        return text;
    }

    int Coins() { return Stored("ProfileStats/Coins").get<int>(); }
};

TEST_F(ExtraRewards, EachShareOfTheLinkPaysUntilTheThirdAndThenTheOfferGoes) {
    const std::string ownId = PelvarPlayer::LocalMiniProfile().PlayerId;
    const int before = Coins();
    for (int share = 1; share <= 3; ++share) {
        SCOPED_TRACE(share);
        Open();
        EXPECT_EQ(TextOf("ExtraRewardsShareValue"), "750");
        EXPECT_EQ(TextOf("ExtraRewardsAdValue"), "500");
        // Emptied on each round, so that the link of an earlier share cannot satisfy the checks
        // below.
        Device::SetClipboard("");
        Tap({"ExtraRewardsShare"});
        EXPECT_FALSE(Shows("ExtraRewardsTitle")) << "sharing closes the popup at once";
        EXPECT_THAT(Device::Clipboard(),
                    StartsWith("Play the most famous and challenging traditional board game"));
        // %3D is an encoded equals sign: the player's id travels inside a parameter of the link.
        EXPECT_THAT(Device::Clipboard(), HasSubstr("referrerId%3D" + ownId));
        EXPECT_THAT(Notice(), StartsWith("Thanks for sharing! | You have received"));
        // Adds up over the rounds: 750, 1500 and then 2250 above the starting balance.
        EXPECT_EQ(Coins(), before + 750 * share);
    }
    EXPECT_EQ(Stored("ProfileStats/TimesShared"), 3);

    // With no share left and a video loaded, the home button plays the video itself.
    Tap({"WatchAdButton"});
    Driver.Wait(6);
    EXPECT_FALSE(Shows("ExtraRewardsTitle"));
    EXPECT_THAT(Notice(), StartsWith("Thanks for watching!"));
    EXPECT_EQ(Coins(), before + 750 * 3 + 500);
    // A count above 0 here would mean that the flow left the back key locked.
    EXPECT_EQ(BackManager::CanBackLocker(), 0);
}

TEST_F(ExtraRewards, VideosPayUntilTheLimitAndThenNothingIsLeftToEarnButShares) {
    const int before = Coins();
    for (int video = 1; video <= 2; ++video) {
        SCOPED_TRACE(video);
        Open();
        Tap({"ExtraRewardsWatchAd"});
        Driver.Wait(6);
        EXPECT_THAT(Notice(), StartsWith("Thanks for watching! | You have received"));
        EXPECT_EQ(Coins(), before + 500 * video);
        // The popup stays under the notice; the back key closes it.
        Do("key escape");
        Driver.Wait(1);
    }
    // Two videos have used up the row, so the third opening offers the share alone.
    Open();
    EXPECT_FALSE(Shows("ExtraRewardsWatchAd")) << "two videos in a row wait three hours";
    EXPECT_TRUE(Shows("ExtraRewardsShare"));
    EXPECT_FALSE(Shows("ExtraRewardsNone"));
}

TEST_F(ExtraRewards, TheHomeButtonRestsOnlyOnceNeitherRewardIsOpen) {
    // A reference to the live local stats, so the edits below take effect without the server;
    // PlayerStatsUpdated then tells the listeners, and one step lets the button follow.
    ProfileStats& stats = PelvarPlayer::LocalStats();
    stats.AdsWatched = 2;
    stats.LastAdTime = JDateTime::Now();
    PelvarPlayer::PlayerStatsUpdated();
    Driver.Step();
    EXPECT_TRUE(Find<Button>("WatchAdButton").Interactable()) << "shares are still open";

    stats.TimesShared = 3;
    PelvarPlayer::PlayerStatsUpdated();
    Driver.Step();
    EXPECT_FALSE(Find<Button>("WatchAdButton").Interactable());
}

}  // namespace
}  // namespace Pelvar
