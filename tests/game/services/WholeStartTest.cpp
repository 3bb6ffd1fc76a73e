/*
 * Starts the whole game against a real server and follows it to the sign-in scene, counting
 * downloads of the game data from log lines and scene loads from the scene event. The data folder,
 * or the server's port, is carried from one phase of a test to the next, and that is what each
 * test relies on.
 */
#include "ServicesTest.h"
#include "base/TemporaryFolder.h"
#include "engine/core/Scenes.h"
#include "game/foundation/GameStatics.h"
#include "game/services/push/CloudMessaging.h"
#include "server/Server.h"

namespace Pelvar {
namespace {

/// One start of the whole game.
struct Start : Object {
    driver::Driver Driver;
    int GameDataDownloads = 0;
    int SignInSceneLoads = 0;

    explicit Start(launch::Options options = {}) : Driver({.Game = std::move(options)}) {
        Log::SetPrintLevel(LogLevel::Error);
        Log::Hook().Add(*this, [this](LogLevel, std::string_view line) {
            GameDataDownloads += line.ends_with("Request completed, location: GameData.");
        });
        Scenes::Loaded().Add(*this, [this](int scene) { SignInSceneLoads += scene == GameStatics::LOGIN; });
    }

    bool Do(std::string_view command) { return Driver.Run(command)["ok"] == true; }
    // Reaching the scene is not enough: the game data must have been loaded as well.
    bool ReachesSignIn() {
        return Driver.WaitUntil([this] { return SignInSceneLoads > 0; }, 20) &&
               !GameStatics::Data().Tiers.empty();
    }
};

TEST(WholeStart, AColdStartDownloadsTheGameDataAndTheNextUsesTheCache) {
    const base::TemporaryFolder folder;
    // Gives 99 when the start did not get to sign-in or has no messaging id, which matches neither
    // expected count. Both starts use the same folder, so the files left by the child process are
    // the cache that the second one finds.
    const auto downloadsOfAStart = [&] {
        Start start({.DataFolder = folder.Path()});
        start.Driver.StartGame();
        return start.ReachesSignIn() && CloudMessaging::OneSignalId() ? start.GameDataDownloads : 99;
    };
    // The game's state is process-wide, so the first start has a process of its own.
    EXPECT_EXIT(std::_Exit(downloadsOfAStart()), testing::ExitedWithCode(1), "");
    EXPECT_EQ(downloadsOfAStart(), 0);
}

TEST(WholeStart, WithTheServerDownThePopupShowsAndItsRetryWorksOnceItIsBack) {
    const base::TemporaryFolder folder;
    // Runs just long enough to obtain a port and a URL. The later server takes the same port, so
    // the URL already given to the game works again.
    std::optional<server::Server> server(server::Settings{.DataFolder = folder.Path()});
    const auto port = server->Port();
    const auto url = server->Url();
    server.reset();

    Start start({.Server = url});
    start.Driver.StartGame();
    ASSERT_TRUE(start.Do("until OfflineRetryButton 20"));
    ASSERT_TRUE(start.Do("tap OfflineRetryButton"));
    ASSERT_TRUE(start.Do("wait 1"));
    ASSERT_TRUE(start.Do("until OfflineRetryButton 20"));

    server.emplace(server::Settings{.DataFolder = folder.Path(), .Port = port});
    ASSERT_TRUE(start.Do("tap OfflineRetryButton"));
    EXPECT_TRUE(start.ReachesSignIn());
    // Leaves time for a second load to happen, should an earlier retry still be pending.
    start.Driver.Wait(3);
    EXPECT_EQ(start.SignInSceneLoads, 1);
}

}  // namespace
}  // namespace Pelvar
