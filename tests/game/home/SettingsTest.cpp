/*
 * Drives the settings screen by tapping named nodes and checks what the taps leave behind in the
 * preferences, the profile, the server's store and the running world. The fixture opens the screen
 * and waits for the quit, while some tests stop and restart the server to compare a failed request
 * with one that succeeds. Deleting the account and signing out both end in an empty user id and a
 * quitting world.
 */
#include "game/home/HomeTest.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/text/LanguageSelector.h"

namespace Pelvar {
namespace {

class SettingsScreen : public HomeTest {
protected:
    void Open() {
        Tap({"SettingsButton"});
        ScrollToEnd();
    }

    bool Quits() {
        // Polls up to the limit of 3, so EXPECT_FALSE(Quits()) has to sit out the whole wait.
        return Driver.WaitUntil([] { return World::Current().IsQuitting(); }, 3);
    }
};

TEST_F(SettingsScreen, StoresEachSwitchAndOffersTheRegionsLanguages) {
    // Hindi is not on offer here, so coming home must fall back to English.
    LanguageSelector::ChangeLanguage(Language::Hindi);
    ComeHomeAgain();
    EXPECT_EQ(LanguageSelector::CurrentLanguage(), Language::English);

    Tap({"SettingsButton"});
    for (const auto& [toggle, key] : std::map<std::string, const char*>{{"Sounds", "Sound-Enabled"},
                                                                        {"Music", "Music-Enabled"},
                                                                        {"Vibrations", "Vibrations-Enabled"},
                                                                        {"Effects", "Effects-Enabled"}}) {
        Tap({toggle + "Off"});
        // The default of -1 tells a key that was never written from a stored 0.
        EXPECT_EQ(Prefs::GetInt(key, -1), 0) << key;
        Tap({toggle + "On"});
        EXPECT_EQ(Prefs::GetInt(key, -1), 1) << key;
    }
    EXPECT_FALSE(Shows("Hindi"));
    Tap({"Arabic"});
    EXPECT_EQ(Prefs::GetInt("Language"), 1);

    Tap({"SettingsMaker"});
    Do("until ContactSend");
    Tap({"BackButton", "BackButton", "ProfileTab"});
}

TEST_F(SettingsScreen, DeletingTheAccountFailsWithoutTheServerAndOtherwiseRemovesItAndQuits) {
    // Taken before the deletion, which empties the user id that the path is built from.
    const std::string node = "Users-V2/" + PelvarPlayer::UserId();
    Open();
    StopServer();
    Tap({"DeleteAccountButton", "PopUpAccept"});
    Do("until FailureBanner");
    EXPECT_FALSE(Quits());
    EXPECT_FALSE(PelvarPlayer::UserId().empty());

    StartServer();
    Driver.Wait(40);
    Tap({"DeleteAccountButton", "PopUpAccept"});
    Driver.Wait(1);
    EXPECT_FALSE(Shows("PopUpBody"));
    EXPECT_TRUE(Quits());
    EXPECT_TRUE(PelvarPlayer::UserId().empty());
    EXPECT_FALSE(Prefs::HasKey("Finished-Tutorial"));
    Operate([&](server::Store& store) { EXPECT_FALSE(store.Tree.Exists(node)); });
}

TEST_F(SettingsScreen, SigningOutNeedsNoServer) {
    Open();
    Tap({"SignoutButton", "PopUpReject"});
    EXPECT_FALSE(Quits());
    StopServer();
    Tap({"SignoutButton", "PopUpAccept"});
    EXPECT_TRUE(Quits());
    EXPECT_TRUE(PelvarPlayer::UserId().empty());
    EXPECT_FALSE(Prefs::HasKey("Finished-Tutorial"));
}

TEST_F(SettingsScreen, SigningOutEndsTheHomeScreensReadsWithoutErrors) {
    std::vector<std::string> logged;
    // Declared after logged, so it is destroyed first, while the vector the listener fills still
    // exists.
    const Object hearing;
    Log::Hook().Add(hearing, [&](LogLevel level, std::string_view line) {
        // A level other than Info counts, and so does an Info line that reports a denied
        // permission.
        if (level != LogLevel::Info || line.find("Permission denied") != line.npos) logged.emplace_back(line);
    });
    Open();
    Tap({"SignoutButton", "PopUpAccept"});
    EXPECT_TRUE(Quits());
    Driver.Wait(1);
    EXPECT_THAT(logged, testing::IsEmpty());
}

TEST_F(SettingsScreen, LogsCountAsSentOnlyWhenTheyArrived) {
    Put(PelvarPlayer::LocalPlayerMiniProfilePath() + "EnableDebugLogging", true);
    PelvarPlayer::LocalMiniProfile().EnableDebugLogging = true;
    Open();
    StopServer();
    Tap({"SendLogsButton"});
    Do("until FailureBanner");

    StartServer();
    Driver.Wait(40);
    // The failed try must have left the button in place for this second one.
    Tap({"SendLogsButton", "PopUpOk"});
    EXPECT_FALSE(Shows("SendLogsButton"));
    EXPECT_EQ(StoredProfile("EnableDebugLogging"), false);
    EXPECT_EQ(BackManager::CanBackLocker(), 0);
}

}  // namespace

}  // namespace Pelvar
