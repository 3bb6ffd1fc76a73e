/*
 * Checks that a post whose answer is lost, and which is then sent again, changes the player's
 * stats once. The game reaches the server through the proxy, which counts posts and lost answers,
 * while the fixture's listener shows the resulting stats.
 */
#include "AnswerLosingProxy.h"
#include "base/TemporaryFolder.h"
#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/services/ServicesTest.h"
#include "game/services/database/FirebaseDatabaseClient.h"
#include "server/Server.h"

namespace Pelvar {
namespace {

using Cloud = PelvarCloudMethods;
using Db = FirebaseDatabaseClient;

// Members are built in this order and destroyed in reverse: the server needs the folder, and the
// proxy needs the server's port. As the first base of the fixture, it is ready before ServicesTest
// is given the proxy's address.
struct ProxiedServer {
    base::TemporaryFolder Folder;
    server::Server Server{{.DataFolder = Folder.Path()}};
    AnswerLosingProxy Proxy{Server.Port()};
};

/// The game talks to the real server through a proxy that loses answers.
struct LostAnswersTest : ProxiedServer, ServicesTest {
    LostAnswersTest() : ServicesTest({.Game = {.Server = Proxy.Url()}}) {
        const std::string userId = SignInAsGuest();
        PelvarPlayer::LocalMiniProfile().UserId = userId;
        Db::SetRawJsonDataToLocation("Users-V2/" + userId, PelvarPlayer::LocalPlayer());
        Db::GetDataFromLocation<ProfileStats>("Users-V2/" + userId + "/ProfileStats", Stats.Callback(), {},
                                              Lifetime::Forever());
        Settle();
    }

    Heard<std::shared_ptr<ProfileStats>> Stats;
};

TEST_F(LostAnswersTest, APostThatTheTransportSendsAgainTakesEffectOnce) {
    const auto coins = [](const ProfileStats& stats) { return stats.Coins; };
    const auto powder = [](const ProfileStats& stats) { return std::int64_t(stats.PowderUses); };
    // The last column is the change that one execution makes. A claim carried out twice would add
    // 1000 coins instead of 500.
    const std::tuple<const char*, Action, std::function<std::int64_t(const ProfileStats&)>, int> cases[] = {
        {"ClaimReward", [] { Cloud::ClaimReward("Watch_Ad", "", {}, {}); }, coins, 500},
        {"BuyItem", [] { Cloud::BuyItem("PowderBottle_Small_0", "PowderBottles", "", {}, {}); }, powder, 10},
        {"UsePowder", [] { Cloud::UsePowder(2, {}, {}); }, powder, -2},
    };
    for (const auto& [function, post, measure, change] : cases) {
        const std::string path = fmt::format("/functions/{}/", function);
        // The connection that the post goes on has carried a request, as in a session of some length.
        Cloud::GetPlayerInventory({}, {});
        Settle();
        // Read after Settle, so that the starting value includes the changes of the earlier cases.
        const auto before = measure(*Stats.Last());
        const int lost = Proxy.AnswersLost();
        Proxy.LoseNextAnswerTo(path);
        post();
        Settle();
        // Without a lost answer there is no repeat to judge, so the test stops here.
        ASSERT_EQ(Proxy.AnswersLost(), lost + 1) << function;
        EXPECT_EQ(Proxy.PostsTo(path), 2) << function << ": the post and the transport's own repeat";
        EXPECT_EQ(measure(*Stats.Last()) - before, change) << function;
    }
}

}  // namespace
}  // namespace Pelvar
