/*
 * Uses the profile tab as a player would, changing name, photo and country, and checks the result
 * on the tab, in the coins and as another player sees it. The tests start on the tab with a guest
 * called Meera, and the helpers cover the steps they share: entering a name, picking a photo from
 * a temporary folder and closing a popup after reading it. One test stops the server in the middle
 * of each change, to see that the player gets a message and can go on.
 */
#include <gmock/gmock.h>

#include "base/Files.h"
#include "base/Picture.h"
#include "engine/device/Device.h"
#include "game/account/PelvarLocalDataBase.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/home/HomeTest.h"
#include "game/modes/leaderboards/LeaderImagedObject.h"
#include "game/services/auth/FirebaseAuthClient.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/navigation/PVL_NavBar.h"
#include "game/ui/text/Translation.h"
#include "server/players/Boards.h"

namespace Pelvar {
namespace {

using testing::HasSubstr;

class ProfileTab : public HomeTest {
protected:
    void SetUp() override {
        // The tab can be tapped only after the base has brought the guest home.
        HomeTest::SetUp();
        Tap({"ProfileTab"});
    }

    void SubmitName(const std::string& name) {
        Fill("SingleLineInput", name);
        Tap({"PopUpAccept"});
    }

    // Stops at the question whether to use the photo. The caller answers it with PopUpAccept,
    // which lets a test stop the server in between.
    void ChoosePhoto() {
        ASSERT_TRUE(
            base::WriteFileAtomically(_pictures.Path() / "me.png", base::Picture(300, 300).EncodePng()));
        Tap({"PickImageButton", "SelectImageButton"});
        Fill("GalleryPath", _pictures.Path());
        Do("key enter");
        Tap({"File-me.png"});
    }

    /// Only art has a name.
    static bool ShowsPhoto(Node& holder) {
        const Sprite& picture = holder.GetInChildren<PVL_PlayerPicture>()->Avatar->GetSprite();
        // A holder without a sprite counts as having no photo, and is ruled out before its name is
        // read.
        return picture && picture.Name().empty();
    }

    void ExpectMessage(std::string_view text) {
        Do("until PopUpOk 20");
        // Some popups have a title and some do not. Both texts are joined, so the words may stand
        // in either.
        EXPECT_THAT((Shows("PopUpTitle") ? TextOf("PopUpTitle") : "") + TextOf("PopUpMessage"),
                    HasSubstr(text));
        // Closed here, so that it does not cover what the test taps next.
        Tap({"PopUpOk"});
    }

private:
    base::TemporaryFolder _pictures;
};

TEST_F(ProfileTab, ANewNamePhotoAndCountryShowHereAndToAnotherPlayer) {
    // Kept as a copy, because UserId names the other player after the second sign-in.
    const std::string meera = PelvarPlayer::UserId();
    Operate(
        [&](server::Store& store) { server::Boards(store).RecordWin(server::Player(store, meera), 12'500); });

    Tap({"ChangeNameButton"});
    // Without its spaces the name has two letters and is refused, which leaves the input open for
    // the next try.
    SubmitName("  ab ");
    EXPECT_TRUE(Shows("SingleLineInput"));
    SubmitName(" <b>Asha ");
    // The spaces are gone, but the tag is kept and drawn as plain letters.
    EXPECT_EQ(TextOf("ProfileName"), "<b>Asha");

    EXPECT_FALSE(ShowsPhoto(*FindNode("ChangeAvatarButton")));
    ChoosePhoto();
    Tap({"PopUpAccept"});
    EXPECT_TRUE(ShowsPhoto(*FindNode("ChangeAvatarButton")));

    Tap({"ChangeCountryButton"});
    EXPECT_FALSE(Find<Button>("CountryAccept").Interactable());
    Tap({"es", "CountryAccept"});
    ExpectMessage("Country flag changed successfully!");
    EXPECT_FALSE(Shows("Countries"));
    EXPECT_EQ(Find<Image>("ProfileFlag").GetSprite(), Sprite::Flag("es"));
    // The change of country took 2,500 of the 3,000 coins. The 500 that are left do not pay for
    // another, as the next attempt shows.
    EXPECT_EQ(TextOf("ProfileCoins"), "500");

    Tap({"ChangeCountryButton", "fi", "CountryAccept"});
    ExpectMessage("Not enough coins");

    FirebaseAuthClient::Instance().SignOut();
    PelvarLocalDataBase::RefreshCache(true);
    ReturnToSignIn();
    Tap({"GuestLogin"});
    FinishAccount("Omar");
    // The rest proves something only if a different player is looking.
    ASSERT_NE(PelvarPlayer::UserId(), meera);
    Tap({"LeaderboardsTab"});
    Node& first = *FindNode("FirstPlace");
    // The board shows names in capitals, and the tag is still drawn and not obeyed. The win of
    // 12,500 is shortened to "12.5k".
    EXPECT_EQ(first.Find("Name")->Get<Label>()->Text(), "<B>ASHA");
    EXPECT_EQ(first.Find("Score")->Get<Label>()->Text(), "12.5k");
    EXPECT_TRUE(ShowsPhoto(first));
    std::string country;
    // The answer comes later, during the wait below. Without one, `country` would stay empty and
    // fail the check.
    PelvarCloudMethods::GetPlayerUserInfo(
        meera, [&](std::shared_ptr<UserInfo> info) { country = info->CountryCode; });
    Driver.Wait(1);
    EXPECT_EQ(country, "es");
}

TEST_F(ProfileTab, AServerThatStopsAtAnyStepLeavesAMessageAndAWayOn) {
    // The dialog is opened while the server still runs, so the failure falls on the tap that sends
    // the change.
    const auto stopAndTap = [this](const std::string& button) {
        StopServer();
        Tap({button});
    };
    const auto restart = [this] {
        StartServer();
        // Leaves the game time to connect again before the next step.
        Driver.Wait(40);
    };
    Tap({"ChangeNameButton"});
    Fill("SingleLineInput", "Asha");
    stopAndTap("PopUpAccept");
    ExpectMessage(Translation::Get("Operation-Failed"));
    for (const char* button : {"ChangeNameButton", "PickImageButton"}) {
        Tap({button});
        // The first letter is left out, so that the word matches with a capital or a small one.
        ExpectMessage("onnection");
    }
    Tap({"ChangeCountryButton", "es", "CountryAccept"});
    ExpectMessage("onnection");
    // The failed change leaves the list of countries open, so it has to be closed by hand.
    Tap({"CountryCancel"});

    restart();
    ChoosePhoto();
    stopAndTap("PopUpAccept");
    Do("until FailureBanner");
    EXPECT_FALSE(ShowsPhoto(*FindNode("ChangeAvatarButton")));
    restart();
    // The question is still open after the failed upload, so the same photo is sent again without
    // being picked anew.
    Tap({"PopUpAccept"});
    EXPECT_TRUE(ShowsPhoto(*FindNode("ChangeAvatarButton")));

    // The attempts that failed must have changed neither the name nor the coins, and must not
    // leave the back key locked.
    EXPECT_EQ(TextOf("ProfileName"), "Meera");
    EXPECT_EQ(TextOf("ProfileCoins"), "3,000");
    EXPECT_EQ(BackManager::CanBackLocker(), 0);
}

TEST_F(ProfileTab, ShowsTheRecordsAndSharesTheId) {
    EXPECT_FALSE(Shows("PlayersInteractionHolder"));
    EXPECT_EQ(TextOf("VIPCount"), "Not VIP");
    // A player without wins still gets a tenth of the bar. The other nine tenths follow the share
    // of wins: 2 of 4 games give 0.1 + 0.9 × 0.5 = 0.55 below.
    EXPECT_FLOAT_EQ(Find<Image>("WinsSlider/Fill").FillAmount(), 0.1f);

    // A reference to the game's own copy: the changes are made in memory, and the tab shows them
    // after PlayerStatsUpdated and one more frame.
    CollectiveProfile& player = PelvarPlayer::LocalPlayer();
    player.ProfileStats.Games = 4;
    player.ProfileStats.Wins = 2;
    player.ProfileStats.DisplayNameChanges = 0;
    // Two days and one hour, which is rounded up to "3 Days".
    player.ProfileStats.VIPUntil = JDateTime::Now().AddHours(49);
    // There is no flag for this code, so the flag must be hidden.
    player.ProfileData.MiniProfile.CountryCode = "zz";
    player.ProfileData.MiniProfile.BestFriend = "bot001";
    player.ProfileData.MiniProfile.BestFriendUserInfo = {.UserId = "bot001", .DisplayName = "Pal"};
    PelvarPlayer::PlayerStatsUpdated();
    Driver.Step();
    EXPECT_EQ(TextOf("VIPCount"), "3 Days");
    EXPECT_FLOAT_EQ(Find<Image>("WinsSlider/Fill").FillAmount(), 0.55f);
    // Without a nemesis a dash stands in place of the name.
    EXPECT_EQ(TextOf("BestFriendName") + TextOf("NemesisName"), "Pal-");
    EXPECT_FALSE(Shows("ProfileFlag"));

    Tap({"SharePlayerId"});
    const std::string& id = player.ProfileData.MiniProfile.PlayerId;
    // The id is broken up after the third and the sixth character, as in 123-456-789, and the text
    // holds it unbroken as well.
    EXPECT_THAT(Device::Clipboard(),
                HasSubstr('"' + id.substr(0, 3) + "-" + id.substr(3, 3) + "-" + id.substr(6) + "\".\n"));
    EXPECT_THAT(Device::Clipboard(), HasSubstr(id));
    Tap({"ChangeNameButton"});
    ExpectMessage("No free changes left");
}

TEST_F(ProfileTab, ItsBalancesAndDiscsLeadIntoTheStore) {
    const auto storeShows = [this](const char* page) {
        Driver.Step();
        // Going to the store may cheer the player up enough for a special offer.
        if (Shows("OfferCancel")) {
            Do("until OfferCancel");
            Do("tap OfferCancel");
            Do("wait 1");
        }
        // Both are needed: the store must be the current tab, and it must have opened at the page
        // asked for.
        return PVL_NavBar::Instance()->CurrentIndex() == PVL_NavBar::StoreTab && Shows(page);
    };
    Tap({"BuyCoinsButton"});
    Do("wait 1");
    EXPECT_TRUE(storeShows("VerticalList"));
    Tap({"ProfileTab"});
    Tap({"BuyVIPButton"});
    Do("wait 1");
    EXPECT_TRUE(storeShows("VIPList"));

    Tap({"ProfileTab"});
    Tap({"StrikerButton"});
    Do("until StoreItemDetail");
    EXPECT_TRUE(Shows("StrikerDetailGameObject"));
    Do("key escape");
    Do("wait 1");
    EXPECT_FALSE(Shows("StoreItemDetail"));
    // No tap on ProfileTab comes before this one: the striker's details had opened over the
    // profile, and closing them brought it back.
    Tap({"PucksButton"});
    Do("until StoreItemDetail");
    EXPECT_TRUE(Shows("PucksDetailGameObject"));
}

}  // namespace

}  // namespace Pelvar
