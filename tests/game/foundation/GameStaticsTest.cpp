/*
 * Checks how settings, remote configuration, looks and the player's choice of items are turned
 * into what the game uses, above all when a stored or remote value is missing, damaged or not
 * allowed. Each test gets its own world with one GameStatics in it, and those that need game data
 * parse it from JSON with Load. The player's inventory is static and would outlive the test, so
 * the fixture clears it at the end.
 */
#include "game/foundation/GameStatics.h"

#include <gmock/gmock.h>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/device/Prefs.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/Encryption.h"
#include "game/foundation/StoredSettings.h"

namespace Pelvar {
namespace {

struct GameState : testing::Test {
    World TheWorld;
    // Declared after TheWorld, since the node is created in that world and must go before it.
    GameStatics& State = Node::Create("GameStatics").Add<GameStatics>();

    ~GameState() override { PelvarPlayer::Inventory.reset(); }
    void Load(std::string_view json) {
        State.GameData = std::make_shared<GameData>(base::FromJson<GameData>(json).value());
    }
};

TEST_F(GameState, ALanguageIsStoredButTheCommandLineWins) {
    Prefs::SetInt("Language", 2);
    // AR is language 1. It replaces the stored 2 and is itself stored, but a language chosen later
    // in the run still takes effect.
    Device::SetLanguage("AR");
    EXPECT_EQ(StoredSettings::CurrentLanguage(), 1);
    EXPECT_EQ(Prefs::GetInt("Language"), 1);
    StoredSettings::SetCurrentLanguage(0);
    EXPECT_EQ(StoredSettings::CurrentLanguage(), 0);
}

TEST_F(GameState, SettingsOfAnEarlierRunAreKept) {
    Prefs::SetInt("Language", 2);
    Prefs::SetString("Shown-Offers", ";A");
    StoredSettings::AddShownOffer("B");
    EXPECT_EQ(Prefs::GetString("Shown-Offers"), ";A;B");
    EXPECT_EQ(StoredSettings::CurrentLanguage(), 2);

    // Clearing keeps the language and the shown offers. Each offer is stored with a semicolon
    // before it, so splitting ";A;B" gives an empty first entry.
    StoredSettings::ClearPlayerPrefs();
    EXPECT_THAT(StoredSettings::ShownOffers(), testing::ElementsAre("", "A", "B"));
    EXPECT_EQ(StoredSettings::CurrentLanguage(), 2);
}

TEST_F(GameState, AMalformedVersionForcesNothingAndDisablesNothing) {
    EXPECT_TRUE(GameStatics::IsVersionLessThanRemote("999.0"));
    EXPECT_FALSE(GameStatics::IsVersionLessThanRemote(GameStatics::CurrentVersion()));
    // A version without a dot counts as malformed, so even this high number forces no update.
    EXPECT_FALSE(GameStatics::IsVersionLessThanRemote("999"));
    // Ads are disabled only when the named version is the running one; an empty or a different
    // version leaves them on.
    for (const std::string& version : {GameStatics::CurrentVersion(), std::string(), std::string("0.1")}) {
        Load(R"({"RemoteConfig":{"Android":{"DisableAds":true,"DisableAdsVersion":")" + version + R"("}}})");
        EXPECT_EQ(GameStatics::DisableAds(), version == GameStatics::CurrentVersion()) << version;
    }
}

TEST_F(GameState, EveryLookLoadsAndOnlyDiscsHaveAFallback) {
    // Loading logs an error for a missing picture, so the count is compared before and after.
    const int errors = Log::ErrorCount();
    const Unlockables& looks = GameStatics::AllData();
    EXPECT_EQ(Log::ErrorCount(), errors) << "a picture is missing";
    EXPECT_EQ(looks.Find<StrikerStats>("Striker_Golden")->Sprite.Name(), "strikers/10");
    // An unknown puck gives the first puck, while an unknown frame gives nothing. The prefix
    // decides the kind and its case matters, so "puck_" finds nothing either.
    EXPECT_EQ(looks.FindStatsObjectWithId("Puck_Unknown"), &looks.Pucks.front());
    EXPECT_TRUE(looks.Find<BoardStats>("Board-Offline"));
    EXPECT_FALSE(looks.FindStatsObjectWithId("Frame_Unknown"));
    EXPECT_FALSE(looks.FindStatsObjectWithId("puck_Default_0"));
    EXPECT_FALSE(looks.FindStatsObjectByType(-1, Stats::Type::Frame));
}

TEST_F(GameState, AChoiceThatIsNotAllowedFallsBackToTheDefault) {
    Load(
        R"({"Items":{"Strikers":[{"Id":"Striker_Vip","IsVip":true},{"Id":"Striker_Rented"},{"Id":"Striker_Unowned"},
        {"Id":"Striker_Default_0","IsDefault":true}]}})");
    // A striker must be both owned and listed in the game's items: Striker_Unowned is only listed
    // and Striker_Unlisted only owned. Striker_Vip is both, but also needs a running VIP time.
    PelvarPlayer::Inventory =
        PlayerInventory{.Strikers = {{"Striker_Vip"}, {"Striker_Rented"}, {"Striker_Unlisted"}}};
    const auto afterRestart = [this](const char* choice) {
        State.ItemSelection().SetStriker(choice);
        // Get reads the stored selection anew, as a fresh start of the game would.
        return ItemSelection::Get().Striker();
    };
    EXPECT_EQ(afterRestart("Striker_Rented"), "Striker_Rented");
    for (const char* choice : {"Striker_Vip", "Striker_Unowned", "Striker_Unlisted"})
        EXPECT_EQ(afterRestart(choice), "Striker_Default_0") << choice;
    PelvarPlayer::LocalStats().VIPUntil = JDateTime::Now().AddDays(1);
    EXPECT_EQ(afterRestart("Striker_Vip"), "Striker_Vip");

    // Each value breaks a later stage of reading: "!" is not base64, the 22 letters decode to 16
    // bytes that hold no selection, and the last decrypts well but to unfinished JSON.
    for (const std::string& damaged :
         {std::string("!"), std::string(22, 'A') + "==", Encryption::Encrypt("[")}) {
        Prefs::SetString("ItemSelection", damaged);
        EXPECT_EQ(ItemSelection::Get().Striker(), "Striker_Default_0") << damaged;
    }
}

}  // namespace
}  // namespace Pelvar
