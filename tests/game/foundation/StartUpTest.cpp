/*
 * Plays the start-up scene against a server and checks where it leads: which data the game ends up
 * with, from the server or from the cache, and which scene it loads next. The constructor starts
 * the game and puts empty scenes in place of those that follow, so that the order of loads in
 * Loaded is the result most tests judge. Time moves on through Driver.Step and Driver.Wait, and a
 * later start is played by loading PRELOGIN again in the same run.
 */
#include <gmock/gmock.h>

#include "engine/core/Scenes.h"
#include "engine/device/Prefs.h"
#include "game/GameTest.h"
#include "game/account/PelvarLocalDataBase.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/startup/LoadLoginScene.h"
#include "game/services/config/FirebaseRemoteConfigClient.h"

namespace Pelvar {
namespace {

/// The real start-up scene and server. The scenes that follow are empty, and only note that they were loaded.
class StartUp : public GameTest {
protected:
    // PRELOGIN is left out of the list, so the start-up scene itself stays real. The number is
    // captured by value because it changes with the loop while the loader runs later.
    StartUp() {
        Driver.StartGame();
        for (const int scene : {GameStatics::LOGIN, GameStatics::HOME, GameStatics::TUTORIAL}) {
            Scenes::Register(scene, std::to_string(scene), [this, scene] { Loaded.push_back(scene); });
        }
    }

    /// Returns to the start-up scene with a cached copy that `edit` has changed, marked so that it can be
    /// told from the server's.
    bool UsesCachedCopy(const std::function<void(GameData&)>& edit) {
        // The marker is set before `edit` runs, and the copy must be stored before the scene
        // loads, since the scene reads the cache as it starts.
        GameData copy = GameStatics::Data();
        copy.AppleSignInMinVer = "cached";
        edit(copy);
        PelvarLocalDataBase::SetGameData(copy);
        Scenes::Load(GameStatics::PRELOGIN);
        Driver.Wait(1);
        return GameStatics::Data().AppleSignInMinVer == "cached";
    }

    std::vector<int> Loaded;
};

TEST_F(StartUp, AColdStartPlaysTheLogoLoadsTheDataAndGoesOnToSignIn) {
    // The assertion ends the test at the first frame that shows either overlay, and prints its
    // number.
    for (int frame = 0; frame < 48; ++frame) {
        Driver.Step();
        ASSERT_FALSE(Shows("OverlayLogo") || Shows("OverlaySpinner")) << frame;
    }
    // The data is complete while no scene has been loaded yet, so it is the logo that holds the
    // game here and not the loading.
    EXPECT_TRUE(Shows("Harvelunde"));
    EXPECT_TRUE(GameStatics::Instance()->IsGameDataLoaded());
    EXPECT_TRUE(Loaded.empty());
    Driver.Wait(1);
    EXPECT_THAT(Loaded, testing::ElementsAre(GameStatics::LOGIN));
    EXPECT_EQ(base::ToJson(PelvarLocalDataBase::GetGameData()), base::ToJson(GameStatics::Data()));
}

TEST_F(StartUp, EveryItemAndTableOfTheSeedDataHasItsLook) {
    Driver.Wait(1);
    const GameData& data = GameStatics::Data();
    // With no tiers the last loop could pass without having checked one.
    ASSERT_FALSE(data.Tiers.empty());
    using enum Stats::Type;
    for (const Stats::Type type : {Board, Character, Striker, Puck, Gift, Frame, Bubble, FontColor}) {
        for (const Item* item : data.Items.ItemsOf(type)) {
            // The look is found by index but compared by Id, so an index that leads to another
            // item's look fails as well as one that leads nowhere.
            const Stats* look = GameStatics::AllData().FindStatsObjectWithIndex(item->Index, type);
            EXPECT_EQ(look ? look->Id : "", item->Id);
        }
    }
    for (const auto& tiers : {data.Tiers, data.VIPTiers}) {
        for (const PVL_Tier& tier : tiers)
            EXPECT_TRUE(GameStatics::AllData().Find<TierStats>(tier.TierStatId)) << tier.Id;
    }
}

TEST_F(StartUp, ALaterStartUsesTheCacheOnlyWhileItIsCurrent) {
    Driver.Wait(3);
    EXPECT_TRUE(UsesCachedCopy([](GameData&) {}));
    // A timestamp one lower than the server's makes the copy stale: the marker is gone afterwards,
    // and the next line shows that the cache was written again.
    EXPECT_FALSE(UsesCachedCopy([](GameData& copy) { --copy.State.Timestamp; }));
    EXPECT_EQ(PelvarLocalDataBase::GetGameData()->State.Timestamp, GameStatics::Data().State.Timestamp);
    // One load comes from the cold start and one from each of the two returns, which had a single
    // second each.
    EXPECT_EQ(Loaded.size(), 3u) << "a return to the start-up scene does not wait for the logo";
    EXPECT_EQ(FindObjects<GameStatics>().size(), 1u);
}

TEST_F(StartUp, WithoutAConnectionTheRetryLeadsOnOnce) {
    // Cut before the first frame, so the first request for the data already fails. The first
    // retry, still without a connection, must lead nowhere.
    Do("net off");
    Driver.Wait(4);
    Do("tap OfflineRetryButton");
    Driver.Wait(3);
    EXPECT_TRUE(Loaded.empty());

    Do("net on");
    Do("tap OfflineRetryButton");
    Driver.Wait(3);
    Scenes::Load(GameStatics::HOME);
    Driver.Wait(1);
    // What the retry's listener does when the operators change the data.
    GameStatics::Instance()->GetGameData(LoadLoginScene::LoadLogin, LoadLoginScene::LoadLogin);
    // LoadLogin was given for both outcomes, yet LOGIN stands in the list once: after the start-up
    // scene has been left, the call no longer changes the scene.
    Driver.Wait(1);
    EXPECT_THAT(Loaded, testing::ElementsAre(GameStatics::LOGIN, GameStatics::HOME));
}

TEST_F(StartUp, ANewPlayerGetsTheLongTutorialUntilItIsFinished) {
    Driver.Wait(1);
    // Set while the start-up scene is still up. Had it moved on by now, LOGIN would stand first in
    // Loaded.
    FirebaseRemoteConfigClient::RemoteConfigValues::TutorialType.Type = "long";
    Driver.Wait(2);
    // The type remains "long" for the second start, so this stored mark alone turns it from
    // TUTORIAL to LOGIN.
    Prefs::SetInt("Finished-Tutorial", 1);
    Scenes::Load(GameStatics::PRELOGIN);
    Driver.Wait(3);
    EXPECT_THAT(Loaded, testing::ElementsAre(GameStatics::TUTORIAL, GameStatics::LOGIN));
}

}  // namespace
}  // namespace Pelvar
