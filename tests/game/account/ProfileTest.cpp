/*
 * Drives the signed-in player's own account through the real screens and checks the result in the
 * game's copy or in the server's store. The fixture's constructor brings each test to the home
 * screen as the guest "Meera". From there a test makes changes by taps, by driver commands or
 * straight in the store with `Operate`. Signing in again reloads the sign-in scene in the same
 * process, so static state outlives it.
 */
#include <gmock/gmock.h>

#include "AccountTest.h"
#include "base/Files.h"
#include "base/Picture.h"
#include "engine/device/Device.h"
#include "game/account/details/PVL_EditPlayerDetails.h"
#include "game/account/details/PlayerNameRule.h"
#include "game/services/auth/FirebaseAuthClient.h"
#include "game/services/storage/FirebaseStorageClient.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "records/AvatarDescriptor.h"
#include "server/operator/Reports.h"
#include "server/players/Player.h"

namespace Pelvar {
namespace {

using testing::StartsWith;

class OwnProfile : public AccountTest {
protected:
    OwnProfile() { ReachHomeAsGuest(); }

    void OpenEditor() {
        PVL_LevelThreeParent::Instance()->EditPlayerDetails->Show();
        Do("until EditConfirm");
    }

    void Rename(const std::string& name) {
        OpenEditor();
        Fill("EditName", name);
        Tap({"EditConfirm"});
        Driver.Wait(1);
    }

    void SignInAgain() {
        ReturnToSignIn();
        Tap({"GuestLogin"});
        AwaitHome();
    }

    /// What a load on another device writes.
    void LoseToAnotherDevice() {
        Do("db set " + PelvarPlayer::LocalPlayerDataPath() + "ProfileStats/CurrentDeviceId \"another\"");
    }
};

TEST_F(OwnProfile, AMissingAccountRecordIsMadeAnewAndTheCoinsStay) {
    Operate([](server::Store& store) {
        server::Player player(store, PelvarPlayer::UserId());
        player.Credit(500, "Test");
        player.Save();
        store.Tree.Remove(player.Paths.Info());
    });
    SignInAgain();
    // A new account starts with 3000 coins, and the 500 credited above make 3500; rebuilding the
    // record must not reset them.
    EXPECT_EQ(PelvarPlayer::LocalStats().Coins, 3500);
    EXPECT_EQ(PelvarPlayer::LocalMiniProfile().DisplayName, "Meera");
    EXPECT_FALSE(Stored("PlayerInfo/TimeCreated").is_null());
}

TEST_F(OwnProfile, AFetchThatASceneLoadAbandonsBlocksNoLaterOne) {
    // Still under way when the next line loads the sign-in scene. Of the two later calls, made
    // with no frame between them, one callback runs: none would mean that the abandoned fetch
    // still blocks, two that a call is not held back while another is under way.
    PelvarPlayer::GetPlayerInventory();
    SignInAgain();
    int fetched = 0;
    for (int call = 0; call < 2; ++call) PelvarPlayer::GetPlayerInventory([&] { ++fetched; });
    Driver.Wait(1);
    EXPECT_EQ(fetched, 1);
}

TEST_F(OwnProfile, AfterASignOutOnlyTheNextAccountIsFollowedAndOnlyOnce) {
    const std::string first = PelvarPlayer::UserId();
    FirebaseAuthClient::Instance().SignOut();
    ReturnToSignIn();
    Tap({"GuestLogin"});
    FinishAccount("Arjun");
    ASSERT_NE(PelvarPlayer::UserId(), first);

    // Lets these stats arrive before the listener is added, so that only the write below is
    // counted; a count of two would mean that the account is followed twice.
    PelvarPlayer::UpdatePlayerStats();
    Driver.Wait(0.5);
    const Object listener;
    int updates = 0;
    PelvarPlayer::PlayerStatsUpdated.Add(listener, [&] { ++updates; });
    LoseToAnotherDevice();
    Driver.Wait(0.5);
    EXPECT_EQ(updates, 1);
}

TEST_F(OwnProfile, AnAccountTakenByAnotherDeviceIsTakenBackOrGivenUp) {
    LoseToAnotherDevice();
    Tap({"ConflictUseHere"});
    EXPECT_EQ(Stored("ProfileStats/CurrentDeviceId"), Device::UniqueId());
    EXPECT_FALSE(Shows("LoadingPanel"));

    LoseToAnotherDevice();
    Do("until ConflictSignOut");
    // A plain command instead of `Tap`, so `HasQuit` is read right after the tap, without another
    // 0.4 seconds of frames.
    Do("tap ConflictSignOut");
    EXPECT_TRUE(Driver.HasQuit());
    EXPECT_EQ(PelvarPlayer::UserId(), "");
    EXPECT_FALSE(Prefs::HasKey("Finished-Tutorial"));
}

TEST_F(OwnProfile, SigningInTakesTheAccountOverWithoutAConflict) {
    Operate([](server::Store& store) {
        store.Tree.Write(PelvarPlayer::LocalPlayerDataPath() + "ProfileStats/CurrentDeviceId", "another");
    });
    // Signing in claims the account by writing this device's id over the other one, where the same
    // change during play brings up the conflict panel.
    SignInAgain();
    EXPECT_FALSE(Shows("ConflictUseHere"));
    EXPECT_EQ(Stored("ProfileStats/CurrentDeviceId"), Device::UniqueId());
}

TEST_F(OwnProfile, PresenceComesBackWithTheConnection) {
    PelvarPlayer::UpdatePlayerState(PlayerState::InRoom);
    Driver.Wait(0.5);
    StopServer();
    Driver.Wait(0.5);
    StartServer();
    // The value is not used, but the command must succeed before presence is checked. The server
    // is back on its old port, and the test does not set the state again; 2 is how `InRoom` is
    // stored.
    Stored("ProfileVersion");
    Driver.Wait(0.5);
    EXPECT_EQ(Stored("ProfileData/OnlineStatus/IsOnline"), true);
    EXPECT_EQ(Stored("ProfileData/OnlineStatus/State"), 2);
}

TEST_F(OwnProfile, NamesAreJudgedTrimmed) {
    using enum PlayerNameRule::Verdict;
    // Length counts characters after trimming, not bytes: the two Arabic letters take four bytes
    // in UTF-8 and are still too short, while three letters pass. Two direction marks in front of
    // "ab" add nothing to its length.
    const std::pair<const char*, PlayerNameRule::Verdict> cases[] = {
        {"", TooShort},
        {"  ab  ", TooShort},
        {"عل", TooShort},
        {"علي", Accepted},
        {" Admin ", Reserved},
        {"fuck", Profane},
        // As the server judges them: a name of invisible characters is none, a look-alike is reserved.
        {"\u200b\u200b\u200b", TooShort},
        {"\u202e\u202eab", TooShort},
        {"\u0430dmin", Reserved},
        {"\u092e\u0940\u0930\u093e\u200d", Accepted}};
    for (const auto& [name, verdict] : cases) EXPECT_EQ(PlayerNameRule::Judge(name), verdict) << name;
}

TEST_F(OwnProfile, TwoRenamesAreFreeAndAnUndoneEditIsNone) {
    Rename("  ميرا خان ");
    EXPECT_EQ(StoredProfile("DisplayName"), "ميرا خان");
    EXPECT_FALSE(Shows("EditConfirm"));

    // The first free rename is used up. The name typed here is taken back before confirming, so
    // just the Snapchat field is saved; "Second" is then the second free rename, and "Third" is
    // turned down.
    OpenEditor();
    Fill("EditName", "Somebody");
    Fill("EditSnapchat", "meera_snaps");
    Tap({"ClearNameInput", "EditConfirm"});
    Driver.Wait(1);
    EXPECT_EQ(StoredProfile("DisplayName"), "ميرا خان");
    EXPECT_EQ(StoredProfile("SnapchatID"), "meera_snaps");

    Rename("Second");
    Rename("Third");
    EXPECT_TRUE(Shows("PopUpOk"));
    EXPECT_EQ(StoredProfile("DisplayName"), "Second");
}

TEST_F(OwnProfile, ARenameThatFailsLeavesTheEditorOpenAndTheNameAlone) {
    Rename("ab");
    StopServer();
    // No `OpenEditor` here: the refused "ab" has left the editor open. The failed save must leave
    // it open too, or `EditRevert` could not be tapped.
    Fill("EditName", "Offline");
    Tap({"EditConfirm", "PopUpOk", "EditRevert"});
    EXPECT_FALSE(Shows("EditConfirm"));
    EXPECT_EQ(PelvarPlayer::LocalMiniProfile().DisplayName, "Meera");
}

TEST_F(OwnProfile, APhotoFromTheGalleryIsShrunkAndUploadedAndAnAvatarReplacesIt) {
    const base::TemporaryFolder pictures;
    ASSERT_TRUE(
        base::WriteFileAtomically(pictures.Path() / "Trip/me.png", base::Picture(2048, 1024).EncodePng()));
    ASSERT_TRUE(base::WriteFileAtomically(pictures.Path() / "Trip/broken.jpg", "not a picture"));

    OpenEditor();
    Tap({"EditPicture", "SelectImageButton"});
    Fill("GalleryPath", pictures.Path());
    Do("key enter");
    // The broken file is tapped first and must leave the gallery open for the good one.
    Tap({"File-Trip", "File-broken.jpg", "File-me.png", "PopUpAccept"});
    Driver.Wait(5);
    const AvatarDescriptor photo(StoredProfile("AvatarUrl").get<std::string>());
    EXPECT_EQ(photo.Kind(), AvatarDescriptor::Picture::Photo);
    EXPECT_EQ(photo.Version(), "001");
    // Stays 0 if the picture never arrives; 1024 means that the 2048 by 1024 original was stored
    // at half its width.
    int width = 0;
    FirebaseStorageClient::GetImageFromLocation("Thumbs/" + PelvarPlayer::UserId() + ".jpg", "001",
                                                [&](const base::Picture& stored) { width = stored.Width; });
    Driver.Wait(1);
    EXPECT_EQ(width, 1024);

    // At the next sign-in the photo has to be downloaded, and the home screen does not wait for it.
    ReturnToSignIn();
    Tap({"GuestLogin"});
    AwaitHome();
    const Sprite onBar = FindNode("ProfileTab/Off/NavPicture/Avatar")->Get<Image>()->GetSprite();
    EXPECT_TRUE(onBar != FeedbackManager::DefaultProfileAvatar());

    OpenEditor();
    Tap({"EditPicture", "SelectAvatarButton", "Avatar12", "AvatarSubmit", "PopUpAccept"});
    // `Avatar12` gives 012, and the version goes on from the photo's 001 to 002.
    EXPECT_THAT(StoredProfile("AvatarUrl").get<std::string>(), StartsWith("1#012#002#"));

    StopServer();
    Tap({"EditPicture", "SelectAvatarButton", "Avatar3", "AvatarSubmit", "PopUpAccept"});
    Do("until FailureBanner");
}

TEST_F(OwnProfile, AGuestLinksFromTheSideMenuAndLaterSignsInWithThatProvider) {
    const std::string guest = PelvarPlayer::UserId();
    Tap({"MenuButton"});
    EXPECT_FALSE(Shows("ConsentAllow"));
    EXPECT_EQ(TextOf("MenuAccount"), "Guest");
    Tap({"LinkGoogle", "ConsentCancel", "PopUpOk", "LinkGoogle"});
    Consent("Meera K");
    EXPECT_EQ(Stored("PlayerInfo/EmailAddresses/0/EmailAddress"), TextOf("MenuAccount"));
    Tap({"MenuClose", "SettingsButton"});
    EXPECT_EQ(Stored("PlayerInfo/EmailAddresses/0/EmailAddress"), TextOf("EmailAddress"));

    FirebaseAuthClient::Instance().SignOut();
    ReturnToSignIn();
    Tap({"GoogleLogin"});
    AwaitHome();
    EXPECT_EQ(PelvarPlayer::UserId(), guest);
}

TEST_F(OwnProfile, TheContactFormSendsOnlyWhenFilledAndBackClosesOneThingAtATime) {
    const auto reports = [&] {
        std::size_t count = 0;
        Operate([&](server::Store& store) { count = server::Reports(store).Latest(10).size(); });
        return count;
    };
    Tap({"MenuButton", "MenuMaker"});
    Fill("ContactName", "Meera");
    Fill("ContactEmail", "meera@mail.example");
    // The message is still empty, so nothing reaches the store; filling it in on the same form is
    // enough to send.
    Tap({"ContactSend"});
    EXPECT_EQ(reports(), 0u);
    Fill("ContactMessage", "Hello");
    Tap({"ContactSend"});
    EXPECT_EQ(reports(), 1u);

    Driver.Wait(4);
    Tap({"BackButton", "MenuButton"});
    // With the menu open, escape closes the menu alone: it brings up no popup, and home stays in
    // view.
    Do("key escape");
    Driver.Wait(1);
    EXPECT_FALSE(Shows("MenuClose") || Shows("ContactSend") || Shows("PopUpAccept"));
    EXPECT_TRUE(Shows("HomeTab"));
}

}  // namespace
}  // namespace Pelvar
