/*
 * Takes the game from its start or from the sign-in scene to the home screen, or to the panel that
 * stops the player on the way, such as a ban, a forced update or a lost server. The tests on
 * `AccountTest` can stop, start and edit their server, and they visit sign-in again by reloading
 * the scene, so preferences and static state carry over. The `Restart` tests build drivers on one
 * shared folder instead, with the earlier runs in child processes.
 */
#include "AccountTest.h"
#include "base/Files.h"
#include "engine/device/Device.h"
#include "game/account/bans/BanningManager.h"
#include "game/account/location/LocationManager.h"
#include "game/account/signin/LoginScreen.h"
#include "game/backend/ScriptedServer.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/StoredSettings.h"
#include "game/services/config/FirebaseRemoteConfigClient.h"
#include "game/ui/text/LanguageSelector.h"
#include "server/accounts/Bans.h"
#include "server/operator/Operator.h"
#include "server/players/Profiles.h"

namespace Pelvar {
namespace {

using SignInScene = AccountTest;
using BanKind = server::Bans::Kind;

TEST_F(SignInScene, ANewGuestReachesHomeWithAFinishedAccount) {
    Driver.StartGame();
    Flow("home");

    EXPECT_EQ(Scenes::ActiveIndex(), GameStatics::HOME);
    EXPECT_EQ(PelvarPlayer::LocalStats().Coins, 3000);
    EXPECT_EQ(PelvarPlayer::LocalMiniProfile().PlayerId.size(), 9u);
    EXPECT_EQ(StoredProfile("DisplayName"), "Meera");
    EXPECT_EQ(StoredProfile("CountryCode"), "eg");
    EXPECT_EQ(StoredProfile("Region"), "Arab");
    EXPECT_EQ(Stored("ProfileStats/FinishedCreatingAccount"), true);
    EXPECT_EQ(Stored("ProfileStats/CurrentDeviceId"), Device::UniqueId());
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(SignInScene, ATooShortNamesWarningLeavesOnceTheNameIsTaken) {
    Driver.StartGame();
    Tap({"GuestLogin"});
    Fill("NewAccountName", "ab");
    Tap({"NewAccountNext"});
    EXPECT_TRUE(Shows("FailureBanner"));
    EXPECT_FALSE(Shows("PopUpAccept"));

    Fill("NewAccountName", "Meera");
    Tap({"NewAccountNext"});
    Do("until PopUpAccept 5");
    EXPECT_FALSE(Shows("FailureBanner"));
}

/// One run of the game on that device. Gives the player at home, or the command that failed.
std::string PlayerAfter(const std::filesystem::path& folder, std::initializer_list<std::string> commands) {
    driver::Driver driver({.Game = {.DataFolder = folder}});
    Log::SetPrintLevel(LogLevel::Error);
    driver.StartGame();
    for (const std::string& command : commands) {
        if (driver.Run(command)["ok"] != true) return command;
    }
    // The string, such as "Meera 3000 Ar", is built before `driver` is destroyed, while the game's
    // state is still there.
    return PelvarPlayer::LocalMiniProfile().DisplayName + " " +
           std::to_string(PelvarPlayer::LocalStats().Coins) + " " +
           std::string(LanguageSelector::LanguageAbbriv[StoredSettings::CurrentLanguage()]);
}

TEST(Restart, AGuestKeepsTheAccountTheCoinsAndTheLanguage) {
    const base::TemporaryFolder folder;
    const std::string home = "run " + base::AssetPath("../tests/flows/home.drive").string();
    // Called inside `_Exit`, whose argument is a comparison: false becomes exit code 0, so the
    // check passes only if the child process saw the expected player.
    const auto firstRun = [&] { return PlayerAfter(folder.Path(), {"until Arabic 20", "tap Arabic", home}); };
    // The game's state is process-wide, so the first run has a process of its own.
    EXPECT_EXIT(std::_Exit(firstRun() != "Meera 3000 Ar"), testing::ExitedWithCode(0), "");
    // The folder is all that this run shares with the child process, so the account, the coins and
    // the language must come from it. No name or language is entered this time.
    EXPECT_EQ(PlayerAfter(folder.Path(), {"until GuestLogin 20", "tap GuestLogin", "until MenuButton 20"}),
              "Meera 3000 Ar");
}

TEST(Restart, ADamagedSignInIsMendedFromItsCopyOrToldOfBeforeANewAccount) {
    const base::TemporaryFolder folder;
    const auto kept = folder.Path() / "accounts/built-in";
    const std::string home = "run " + base::AssetPath("../tests/flows/home.drive").string();
    const auto returns = [&] {
        return PlayerAfter(folder.Path(), {"until GuestLogin 20", "tap GuestLogin", "until MenuButton 20"});
    };
    EXPECT_EXIT(std::_Exit(!PlayerAfter(folder.Path(), {home}).starts_with("Meera 3000")),
                testing::ExitedWithCode(0), "");
    // Cuts the JSON off inside a string. The copy is untouched, so the next run must still find
    // Meera and her coins.
    ASSERT_TRUE(base::WriteFileAtomically(kept / "sign-in.json", R"({"DeviceKey": "dam)"));
    EXPECT_EXIT(std::_Exit(!returns().starts_with("Meera 3000")), testing::ExitedWithCode(0), "");

    // With both files unreadable there is nothing to mend from, so the player has to be told
    // first.
    for (const char* file : {"sign-in.json", "sign-in.copy.json"})
        ASSERT_TRUE(base::WriteFileAtomically(kept / file, "garbage"));
    driver::Driver driver({.Game = {.DataFolder = folder.Path()}});
    driver.StartGame();
    const auto run = [&](const std::string& command) { return driver.Run(command)["ok"] == true; };
    // Going back leaves the way to a linked account; only a second choice makes a new one.
    for (const char* command : {"until GuestLogin 20", "tap GuestLogin", "until PopUpReject 20",
                                "tap PopUpReject", "wait 1", "tap GuestLogin", "until PopUpAccept 20"})
        ASSERT_TRUE(run(command)) << command;
    // The main file is damaged for the second time, so it is set aside with the ending
    // "damaged-2"; the copy, damaged for the first time, gets no number.
    EXPECT_THAT(driver.Run("tree").dump(), testing::HasSubstr((kept / "sign-in.json.damaged-2").string()));
    EXPECT_FALSE(run("until NewAccountName 2"));
    ASSERT_TRUE(run("tap PopUpAccept"));
    EXPECT_TRUE(run("until NewAccountName 20"));
    EXPECT_EQ(base::ReadFile(kept / "sign-in.copy.json.damaged"), "garbage");
}

TEST_F(SignInScene, AProvidersPlayerIsOfferedTheirNameAndThenSignedInUnasked) {
    Driver.StartGame();
    Tap({"GoogleLogin"});
    Consent("Arjun Rao");
    Do("until NewAccountName 20");
    EXPECT_EQ(FindNode("NewAccountName")->Get<InputField>()->Text(), "Arjun Rao");
    FinishAccount("Arjun");
    const std::string userId = PelvarPlayer::UserId();

    Prefs::DeleteKey("Profile-Not-Complete");
    ReturnToSignIn();
    AwaitHome();
    EXPECT_EQ(PelvarPlayer::UserId(), userId);
    EXPECT_TRUE(PelvarPlayer::IsGoogleLinked);
}

TEST_F(SignInScene, AnAccountLeftUnfinishedIsSignedOutAtTheNextStart) {
    Driver.StartGame();
    Tap({"FacebookLogin"});
    Consent("Arjun");
    Do("until NewAccountName 20");

    // Leaves with the name panel still open, so the account is never finished; the next visit must
    // forget both the user and the provider's mark.
    ReturnToSignIn();
    Do("until GuestLogin");
    EXPECT_EQ(PelvarPlayer::UserId(), "");
    EXPECT_FALSE(Prefs::HasKey("Login_Facebook"));
}

TEST_F(SignInScene, ACancelledProviderSignInCostsAGuestNothing) {
    ReachHomeAsGuest();
    const std::string guest = PelvarPlayer::UserId();
    ReturnToSignIn();
    Tap({"GoogleLogin", "ConsentCancel", "GuestLogin"});
    AwaitHome();
    EXPECT_EQ(PelvarPlayer::UserId(), guest);
}

TEST_F(SignInScene, EmailSignInTakesOnlyTheRightPassword) {
    std::string userId;
    // This account has no finished profile, so the right password leads to the new-account panel,
    // and the id there has to be the one made here.
    Operate([&](auto& store) {
        userId = server::Operator::CreateEmailAccount(store, "sara@mail.example", "long secret");
    });
    Driver.StartGame();
    SignInByEmail("sara@mail.example", "a wrong one");
    Do("until GuestLogin");
    EXPECT_EQ(PelvarPlayer::UserId(), "");

    SignInByEmail("sara@mail.example", "long secret");
    FinishAccount("Sara");
    EXPECT_EQ(PelvarPlayer::UserId(), userId);
}

TEST_F(SignInScene, AFailedPasswordResetLeavesTheWayBackAndASentOneWritesMail) {
    Operate(
        [](auto& store) { server::Operator::CreateEmailAccount(store, "sara@mail.example", "long secret"); });
    Driver.StartGame();
    Tap({"EmailLogin", "ForgotPassword"});
    Fill("EmailToReset", "sara@mail.example");
    StopServer();
    Tap({"ResetSubmit"});
    Driver.Wait(5);
    // The failed request must leave the panel usable. The address is not typed again: the field
    // has to hold it for the second submit below.
    Tap({"LoginBack", "ForgotPassword"});

    StartServer();
    Tap({"ResetSubmit"});
    Do("until GuestLogin");
    EXPECT_FALSE(Shows("LoginBack"));
    EXPECT_FALSE(std::filesystem::is_empty(ServerFolder() / "outbox"));
}

TEST_F(SignInScene, APanelCalledBackDuringItsHideStays) {
    Driver.StartGame();
    Do("until EmailLogin 20");
    // Plain commands, as `Tap` would wait 0.4 seconds after tapping; this way escape arrives while
    // the panels are still changing places.
    Do("tap EmailLogin");
    Do("key escape");
    Driver.Wait(1);
    EXPECT_TRUE(Shows("GuestLogin"));
    EXPECT_FALSE(Shows("EmailInput"));
}

TEST_F(SignInScene, TheLongTutorialsRewardIsAnnouncedOnce) {
    Driver.StartGame();
    Do("until GuestLogin 20");
    FirebaseRemoteConfigClient::RemoteConfigValues::TutorialType.Type = "Long";
    ReturnToSignIn();
    Tap({"RewardContinue", "EmailLogin"});
    EXPECT_FALSE(Shows("GiftBox"));
    EXPECT_EQ(Prefs::GetInt("Finished-Tutorial"), 1);
}

TEST_F(SignInScene, AGuestWhoseAccountIsGoneCanStartAnother) {
    ReachHomeAsGuest();
    const std::string deleted = PelvarPlayer::UserId();
    ReturnToSignIn();
    Do("until GuestLogin");
    // The account is deleted while the server is down. It comes back on the same port without that
    // account, while the device still holds its sign-in.
    StopServer();
    Operate([&](server::Store& store) { server::Profiles::Delete(store, deleted); });
    StartServer();

    // The first tap may only find out that the server has forgotten the account.
    for (int attempt = 0; attempt < 3 && !Shows("NewAccountName"); ++attempt) {
        // Either panel may be up, so the tap goes to the one that shows. If the name field has not
        // come after three tries, `FinishAccount` throws.
        Tap({Shows("OfflineRetryButton") ? "OfflineRetryButton" : "GuestLogin"});
        Driver.Wait(3);
    }
    FinishAccount("Again");
    EXPECT_NE(PelvarPlayer::UserId(), deleted);
}

TEST(EmailSyntax, TakesAnAddressAloneOrAfterAName) {
    // A domain needs no dot, a quoted local part may hold a space, and a bracketed IP address
    // counts as a domain. Unquoted, the same space is refused below.
    for (const char* valid :
         {"a@b", "sara.k+1@mail.example", "\"a b\"@x.y", "Sara <sara@mail.example>", "a@[10.0.0.1]"})
        EXPECT_TRUE(LoginScreen::ValidateEmail(valid)) << valid;
    for (const char* invalid : {"", "sara", "sara@", "@mail", "a@b@c", "a..b@c", "a b@c", "Sara <sara@mail"})
        EXPECT_FALSE(LoginScreen::ValidateEmail(invalid)) << invalid;
}

TEST_F(SignInScene, ABannedDeviceNeverSeesTheSignInPanel) {
    // Passing {} before the reason leads to the permanent panel, where the 3 in the next test
    // leads to the temporary one. The tags in the reason must come through as plain text.
    Operate([](auto& store) {
        server::Bans(store).Add(BanKind::Device, Device::UniqueId(), {}, "<b>Cheating</b>");
    });
    Driver.StartGame();
    Do("until PermQuitButton 20");
    EXPECT_EQ(TextOf("PermReasonText"), "<b>Cheating</b>");
    EXPECT_FALSE(Shows("GuestLogin"));
}

TEST_F(SignInScene, ABannedPlayerIsStoppedAfterSigningIn) {
    ReachHomeAsGuest();
    Operate(
        [](auto& store) { server::Bans(store).Add(BanKind::Player, PelvarPlayer::UserId(), 3, "Insults"); });
    ReturnToSignIn();
    // The ban is on the player and not on the device, so the sign-in panel still appears and the
    // ban shows after the tap.
    Tap({"GuestLogin"});
    Do("until TempQuitButton");
    EXPECT_EQ(TextOf("TempReasonText"), "Insults");
}

TEST(BanReply, OneThatIsNoBanRecordIsAFailure) {
    ScriptedServer server;
    driver::Driver driver({.Game = {.Server = server.Url()}});
    for (const char* body : {"", "<html>", "{}", R"({"IsAnyActive": "yes"})"}) {
        // The status is 200 each time, so the body alone has to be judged; the last one has the
        // right field with a string in it. `error` starts empty, so a callback that never comes
        // fails the check too.
        server.Answer(200, body);
        std::optional<ErrorCode> error;
        BanningManager::CheckDeviceBans({}, [&](ErrorCode code) { error = code; });
        driver.Wait(0.5);
        EXPECT_EQ(error, ErrorCode::ServerError) << body;
    }
}

TEST_F(SignInScene, AForcedUpdateLeadsOnlyToTheStore) {
    Operate([](server::Store& store) {
        auto data = driver::Json::parse(server::Operator::ExportGameData(store));
        data["RemoteConfig"]["Android"].update({{"ForceUpdate", true}, {"CurrentVersion", "99.0.0"}});
        server::Operator::ImportGameData(store, data.dump());
    });
    // The game data was changed in the store behind the running server, so the server is started
    // again before the game asks for it.
    StopServer();
    StartServer();
    std::string opened;
    Device::UrlOpened().Add(Lifetime::Forever(), [&](std::string_view url) { opened = url; });

    Driver.StartGame();
    Do("until PopUpOk 20");
    // Escape must not get rid of the popup: it has to be there for the tap one second later.
    Do("key escape");
    Driver.Wait(1);
    Do("tap PopUpOk");
    EXPECT_TRUE(Driver.WaitUntil([&] { return Driver.HasQuit(); }, 2));
    EXPECT_EQ(opened, "https://pelvar.example/download");
}

/// The server goes down that many frames after a returning guest taps to sign in.
class ServerLostWhileLoading : public AccountTest, public testing::WithParamInterface<int> {};

TEST_P(ServerLostWhileLoading, EndsInARetryThatWorks) {
    ReachHomeAsGuest();
    ReturnToSignIn();
    Do("until GuestLogin");
    Do("tap GuestLogin");
    // Each frame moves the loading on, so the parameter picks the point at which the server goes;
    // with 0 it stops right after the tap command.
    for (int frame = 0; frame < GetParam(); ++frame) Driver.Step();
    StopServer();
    Do("until OfflineRetryButton 20");

    StartServer();
    // Retrying leads back to the sign-in panel, so the guest button is tapped once more. Home must
    // then come without a name being asked for.
    Tap({"OfflineRetryButton", "GuestLogin"});
    AwaitHome();
    EXPECT_EQ(PelvarPlayer::LocalStats().Coins, 3000);
}

INSTANTIATE_TEST_SUITE_P(Frames, ServerLostWhileLoading, testing::Values(0, 3, 6, 9));

TEST_F(SignInScene, WithTheServerDownANewAccountCanStillBeMadeLater) {
    Driver.StartGame();
    Do("until GuestLogin 20");
    StopServer();
    Tap({"GuestLogin"});
    Driver.Wait(5);

    StartServer();
    Tap({"GuestLogin"});
    Fill("NewAccountName", "Meera");
    // Goes down between typing the name and sending it, so creating the account fails late, and
    // the popup has to lead back to the sign-in panel.
    StopServer();
    Tap({"NewAccountNext", "PopUpAccept"});
    Do("until PopUpOk");

    StartServer();
    Tap({"PopUpOk", "GuestLogin"});
    FinishAccount("Meera");
    EXPECT_EQ(StoredProfile("DisplayName"), "Meera");
}

TEST_F(SignInScene, AProfileThatStaysBrokenEndsInTheOfflinePanel) {
    ReachHomeAsGuest();
    ReturnToSignIn();
    Operate([](server::Store& store) {
        // Takes a single field out of the stored profile; loading it has to end in the retry panel
        // instead of waiting without end.
        store.Tree.Remove(PelvarPlayer::LocalPlayerMiniProfilePath() + "UserId");
    });
    Tap({"GuestLogin"});
    Do("until OfflineRetryButton 20");
}

TEST_F(GameTest, TheLanguageDecidesTheRegionBeforeTheCountry) {
    Device::SetLanguage("en");
    // English decides no region, so the country does: "eg" gives Arab, "np" Hindi and "sa" Rest.
    // Once the language is Hindi, even "eg" gives Hindi.
    EXPECT_EQ(LocationManager::GetRegion("eg"), Regions::Arab);
    EXPECT_EQ(LocationManager::GetRegion("np"), Regions::Hindi);
    EXPECT_EQ(LocationManager::GetRegion("sa"), Regions::Rest);
    LanguageSelector::SetCurrentLanguage(Language::Hindi);
    EXPECT_EQ(LocationManager::GetRegion("eg"), Regions::Hindi);

    EXPECT_EQ(LocationManager::FlagIds().size(), 241u);
    EXPECT_TRUE(LocationManager::FlagOf("zw"));
    EXPECT_FALSE(LocationManager::FlagOf("re"));
}

}  // namespace
}  // namespace Pelvar
