#include <gmock/gmock.h>

#include "game/home/HomeTest.h"
#include "game/store/gifts/PVL_DailyGiftsPanel.h"
#include "game/ui/back/BackManager.h"
#include "hosted/Backend.h"
#include "server/players/Player.h"

namespace Pelvar {
namespace {

class DailyGifts : public HomeTest {
protected:
    int Coins() { return Stored("ProfileStats/Coins").get<int>(); }
    int Progress() { return Stored("ProfileStats/GiftProgress").get<int>(); }
    PVL_DailyGiftsPanel& Panel() { return Find<PVL_DailyGiftsPanel>("DailyGifts"); }

    /// Opens the panel, claims the gift that is ready and goes back home.
    void ClaimToday() {
        Tap({"DailyRewardButton"});
        Do("until GiftClaim 5");
        Do("tap GiftClaim");
        Do("until GiftContinue 10");
        DeclineDoubling();
        Do("tap GiftContinue");
        Driver.Wait(1);
    }

    /// The offer to double the coins comes by chance.
    void DeclineDoubling() {
        Driver.Wait(1.5);
        if (!Shows("PersonaCancel")) return;
        Do("tap PersonaCancel");
        Driver.Wait(1);
    }

    /// A token is good for an hour of the server's time.
    void PassHoursSignedIn(int hours) {
        PassHours(hours);
        bool refreshed = false;
        hosted::Backend::Instance().Auth.GetToken(true, [&refreshed](const auto&) { refreshed = true; });
        Do("until PlayOnline 5");
        while (!refreshed) Driver.Wait(0.1);
    }

    /// As if the player had claimed `days` gifts in a row, the last a day ago.
    void SetRun(int days) {
        const std::string id = PelvarPlayer::UserId();
        Operate([&](server::Store& store) {
            server::Player player(store, id);
            player.Stats.GiftProgress = days;
            player.Stats.LastGiftTime = JDateTime::Now().AddHours(-25);
            player.Save();
            // The running server tells its listeners only of its own changes.
            PelvarPlayer::LocalPlayer().ProfileStats = player.Stats;
        });
        PelvarPlayer::PlayerStatsUpdated();
    }

    bool TileShows(int tile) { return Shows("GiftTile" + std::to_string(tile)); }

    void GoHome() {
        BackManager::Instance().Back();
        Driver.Wait(1.5);
    }
};

TEST_F(DailyGifts, ARunOfDaysGrowsDayByDayAndStartsAgainAfterTwoDaysAway) {
    const int start = Coins();
    ClaimToday();
    EXPECT_FALSE(Shows("GiftContinue"));
    EXPECT_EQ(Progress(), 1);
    EXPECT_EQ(Coins(), start + 500);
    EXPECT_EQ(Panel().ProgressCount(), 1);
    // Not again today: the countdown runs instead. The server's clock runs on while the driver's stands
    // still between frames, so the device first catches up with it.
    PassHours(0);
    Driver.Wait(2);
    EXPECT_FALSE(Shows("GiftClaim"));
    EXPECT_TRUE(Shows("GiftCountDown"));
    EXPECT_THAT(TextOf("GiftCountDown"), testing::StartsWith("23h 5"));
    GoHome();

    PassHoursSignedIn(24);
    ClaimToday();
    EXPECT_EQ(Progress(), 2);
    EXPECT_EQ(Coins(), start + 500 + 750);
    GoHome();

    PassHoursSignedIn(49);
    Tap({"DailyRewardButton"});
    Do("until GiftClaim 5");
    EXPECT_EQ(Panel().ProgressCount(), 0) << "the run is lost after 48 hours";
    EXPECT_EQ(Panel().CurrentBoxIndex(), 0);
    Do("tap GiftClaim");
    Do("until GiftContinue 10");
    EXPECT_EQ(Progress(), 1);
    EXPECT_EQ(Panel().ProgressCount(), 1);
}

TEST_F(DailyGifts, TheStripCountsTheDaysOfTheRun) {
    Tap({"DailyRewardButton"});
    Do("until GiftClaim 5");
    std::vector<std::string> numbers;
    for (const Label* label : FindNode("GiftDays")->GetAllInChildren<Label>())
        numbers.push_back(label->Text());
    EXPECT_THAT(numbers, testing::ElementsAre("1", "2", "3", "4", "5", "6", "7"));
}

TEST_F(DailyGifts, ContinueClosesTheRewardsAndTheBackKeyThenThePanel) {
    Tap({"DailyRewardButton"});
    Do("until GiftClaim 5");
    Do("tap GiftClaim");
    Do("until GiftContinue 10");
    DeclineDoubling();
    Do("key escape");
    Driver.Wait(1);
    EXPECT_FALSE(Shows("GiftContinue"));
    EXPECT_TRUE(Shows("GiftCountDown"));
    Do("key escape");
    Driver.Wait(1.5);
    EXPECT_FALSE(Shows("GiftCountDown"));
    EXPECT_TRUE(Shows("PlayOnline"));
}

TEST_F(DailyGifts, TheLastDaysVipRevealsTheNewLookAndEachContinueClosesItsOwnView) {
    SetRun(6);
    Tap({"DailyRewardButton"});
    Do("until GiftClaim 5");
    EXPECT_TRUE(Shows("GiftReadyCaption") && Shows("GiftReady"));
    EXPECT_FALSE(Shows("GiftNotReadyCaption") || Shows("GiftNotReady"));
    Do("tap GiftClaim");
    // The stats that make the player VIP may come before the claim's answer, as here.
    PelvarPlayer::LocalPlayer().ProfileStats.VIPUntil = JDateTime::Now().AddDays(1);
    PelvarPlayer::PlayerStatsUpdated();
    Do("until VIPRevealContinue 15");
    EXPECT_TRUE(TileShows(0) && TileShows(1)) << "the coins and the VIP days";
    EXPECT_FALSE(Shows("GiftRowBottom"));
    DeclineDoubling();
    Do("tap VIPRevealContinue");
    Driver.Wait(1.5);
    EXPECT_FALSE(Shows("VIPRevealContinue"));
    EXPECT_TRUE(Shows("GiftContinue")) << "the reveal's continue closes only the reveal";
    Do("tap GiftContinue");
    Driver.Wait(1);
    EXPECT_FALSE(Shows("GiftContinue"));
    EXPECT_TRUE(Shows("GiftCountDown"));
    EXPECT_TRUE(Shows("GiftNotReadyCaption") && Shows("MoreGifts"));
    EXPECT_FALSE(Shows("GiftReady") || Shows("GiftNotReady"));
    EXPECT_EQ(Progress(), 7);
}

}  // namespace
}  // namespace Pelvar
