#include <gmock/gmock.h>

#include "game/foundation/GameStatics.h"
#include "game/home/HomeTest.h"
#include "game/store/gifts/PVL_DailyGiftsPanel.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/text/LanguageSelector.h"
#include "game/ui/text/StringExtension.h"
#include "hosted/Backend.h"
#include "hosted/push/LocalNotifications.h"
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

    /// The gift becomes ready that many seconds from now, as the device's clock goes.
    void SetReadyIn(int seconds) {
        const std::string id = PelvarPlayer::UserId();
        const JDateTime last = JDateTime::Now().AddMilliseconds(
            std::int64_t{seconds} * 1000 - PVL_DailyGiftsPanel::NextGift.TimeStamp.value);
        Operate([&](server::Store& store) {
            server::Player player(store, id);
            player.Stats.LastGiftTime = last;
            player.Save();
            PelvarPlayer::LocalPlayer().ProfileStats = player.Stats;
        });
        PelvarPlayer::PlayerStatsUpdated();
    }

    /// The texts of the feed's rows, the newest first.
    static std::vector<std::string> FeedRows() {
        std::vector<std::string> texts;
        for (const Label* label : FindNode("NotificationRows")->GetAllInChildren<Label>(true)) {
            if (label->GetNode().Name == "NotificationText") texts.push_back(label->Text());
        }
        return texts;
    }

    /// The device's reminder of the next gift, if one is pending.
    static const hosted::LocalNotifications::Notification* Reminder() {
        for (const auto& pending : hosted::LocalNotifications::Pending())
            if (pending.Id == 0) return &pending;
        return nullptr;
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

TEST_F(DailyGifts, TheFeedTellsOnceARunThatTheGiftIsReadyInEachLanguageAndItsRowOpensTheGift) {
    // A new guest's first gift is ready: the feed tells so a little after home has opened.
    Driver.Wait(6);
    ASSERT_THAT(FeedRows(), testing::ElementsAre("Your daily gift is ready to be claimed!"));
    EXPECT_EQ(Reminder(), nullptr) << "nothing to remind of while the gift is ready";

    const std::vector<std::pair<Language, std::string>> texts{
        {Language::Arabic, StringExtension::FixRtlLetters("جائزتك اليومية جاهزة للتحصيل!")},
        {Language::Hindi, "आपका दैनिक उपहार क्लेम करने के लिए तैयार है!"},
        {Language::English, "Your daily gift is ready to be claimed!"}};
    Tap({"NotificationButton"});
    for (const auto& [language, text] : texts) {
        LanguageSelector::ChangeLanguage(language);
        Driver.Wait(0.5);
        EXPECT_THAT(FeedRows(), testing::ElementsAre(text));
        Do("shot " + testing::TempDir() + "/gift-feed-" +
           std::string(LanguageSelector::LanguageAbbriv[static_cast<int>(language)]) + ".png");
    }

    Do("tap NotificationRow");
    Do("until GiftClaim 5");
    EXPECT_FALSE(Shows("NotificationHolder")) << "the row closes the list";
    EXPECT_THAT(FeedRows(), testing::IsEmpty());
    GoHome();

    ComeHomeAgain();
    Driver.Wait(8);
    EXPECT_THAT(FeedRows(), testing::IsEmpty()) << "once a run";
}

TEST_F(DailyGifts, AClaimMadeBeforeTheFeedHasToldOfTheGiftLeavesItUntold) {
    // As in a run whose first home screen is yet to come.
    GameStatics::Instance()->DailyGiftNotified = false;
    OverScenesElement::Instance()->ShowLoading([] { Scenes::Load(GameStatics::HOME); });
    ClaimToday();
    Driver.Wait(6);
    EXPECT_THAT(FeedRows(), testing::IsEmpty());
}

TEST_F(DailyGifts, AGiftThatComesWhileHomeIsOpenIsInTheFeedAtTheNextVisitAndOtherwiseRemindedOf) {
    ClaimToday();
    ASSERT_NE(Reminder(), nullptr) << "a claim sets the reminder of the next one";
    // A day after the claim, which was made a little while ago.
    EXPECT_NEAR(static_cast<double>(Reminder()->DeliveryTime - JDateTime::Now().value),
                static_cast<double>(MillisecondsPerDay), 60'000);
    EXPECT_EQ(Reminder()->ChannelId, "daily_gifts_reminder_channel");
    EXPECT_EQ(Reminder()->LargeIcon, "notify_icon_dailygifts");
    EXPECT_EQ(Reminder()->BadgeNumber, 1);
    EXPECT_TRUE(Reminder()->Reschedule);
    GoHome();

    // As in a run whose first home screen came before the gift was ready.
    GameStatics::Instance()->DailyGiftNotified = false;
    hosted::LocalNotifications::CancelAll();
    ComeHomeAgain();
    ASSERT_NE(Reminder(), nullptr) << "home sets the reminder while the gift is not ready";
    EXPECT_EQ(Reminder()->DeliveryTime, PVL_DailyGiftsPanel::ClaimTime().value);
    EXPECT_EQ(hosted::LocalNotifications::Pending().size(), 1u);
    SetReadyIn(3);
    Driver.Wait(8);
    EXPECT_TRUE(Shows("DailyGiftReady")) << "the badge comes at once";
    EXPECT_THAT(FeedRows(), testing::IsEmpty()) << "the feed waits for the next visit";

    ComeHomeAgain();
    Driver.Wait(6);
    EXPECT_THAT(FeedRows(), testing::ElementsAre("Your daily gift is ready to be claimed!"));
}

}  // namespace
}  // namespace Pelvar
