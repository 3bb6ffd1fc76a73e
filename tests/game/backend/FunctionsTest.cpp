/*
 * Runs the game's cloud calls and database listeners against a real server and checks the replies
 * that come back. The fixture signs in a guest, writes a profile for it and keeps listening to its
 * stats, so the tests can compare balances. Calls finish later than they are made: a test starts
 * them, lets Settle run them through, and then reads what the callbacks recorded.
 */
#include "game/account/PelvarLocalDataBase.h"
#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/services/ServicesTest.h"
#include "game/services/database/FirebaseDatabaseClient.h"
#include "game/services/push/CloudMessaging.h"
#include "hosted/Backend.h"
#include "protocol/Payments.h"
#include "records/GameData.h"

namespace Pelvar {
namespace {

using Cloud = PelvarCloudMethods;
using Db = FirebaseDatabaseClient;

/// The client and the real server must agree on every path, field and reply.
struct FunctionsTest : ServicesTest {
    // Initialized before the constructor's body runs, which needs the id for its database paths.
    const std::string UserId = SignInAsGuest();
    Heard<std::shared_ptr<ProfileStats>> Stats;
    Heard<std::shared_ptr<GameData>> Data;

    // Writes the profile before listening to part of it. The closing Settle matters: the tests
    // read Stats.Last() and Data.Last() at once, which need a value to have arrived.
    FunctionsTest() {
        PelvarPlayer::LocalMiniProfile().UserId = UserId;
        PelvarPlayer::LocalMiniProfile().DisplayName = "Nadia";
        Db::SetRawJsonDataToLocation("Users-V2/" + UserId, PelvarPlayer::LocalPlayer());
        Db::GetDataFromLocation<ProfileStats>("Users-V2/" + UserId + "/ProfileStats", Stats.Callback(), {},
                                              Lifetime::Forever());
        Db::GetDataFromLocation<GameData>("GameData", Data.Callback());
        Settle();
    }

    // The balance last heard by the listener, not a fresh read, so a change shows after it has
    // been delivered.
    std::int64_t Coins() const { return Stats.Last()->Coins; }
};

// The online tests have wins paid: they play at a table of the server's.
TEST_F(FunctionsTest, AStakeReachesTheListenerBeforeTheCallerAndAWinWithoutATableFails) {
    const auto tier = Data.Last()->Tiers.front();
    const auto before = Coins();
    std::int64_t whenEntered = 0;
    // Reads the balance inside the success callback. Had the callback run before the listener
    // heard of the stake, whenEntered would still equal the old balance.
    Cloud::EnterGame(tier, [&] { whenEntered = Coins(); }, {});
    Settle();
    EXPECT_EQ(whenEntered, before - tier.Price);

    Heard<std::shared_ptr<ProfileStats>, PVL_Tier> won;
    Heard<int> notWon;
    // No table of the server's stands behind this win, so the failure callback gets -1 and the
    // coins stay as the stake left them.
    Cloud::WinGame(tier, 9, 2, 95.5f, false, won.Callback(), notWon.Callback());
    Settle();
    EXPECT_EQ(won.Count(), 0);
    EXPECT_EQ(notWon.Last(), -1);
    EXPECT_EQ(Coins(), before - tier.Price);

    Heard<int> refused;
    // The new player can pay for the first tier, but the last one is refused, and the server's
    // code 215 reaches the caller unchanged.
    Cloud::EnterGame(Data.Last()->Tiers.back(), {}, refused.Callback());
    Settle();
    EXPECT_EQ(refused.Last(), 215);
}

TEST_F(FunctionsTest, TheServerUnderstandsEachOperation) {
    PelvarLocalDataBase::InitUserDependencies();
    bool succeeded = false;
    // Takes any arguments, so that one callback fits operations with different replies.
    const auto ok = [&](const auto&...) { succeeded = true; };
    // Turns a check of the reply into a callback. The check is copied in, because the parameter is
    // gone by the time the reply arrives; succeeded is a reference to the test's own variable.
    const auto when = [&](auto holds) {
        return [&, holds](const auto&... reply) { succeeded = holds(reply...); };
    };
    const auto isBot = when([](const auto& player) { return player->UserId == "bot001"; });
    const auto hasStriker = when([](const auto& inventory) { return !inventory->Strikers.empty(); });
    const auto pack = Data.Last()->VIPPurchases.front().ProductId;
    std::string transaction;
    hosted::Backend& backend = hosted::Backend::Instance();
    // The purchase below needs a transaction that the server knows, so one is paid for in its
    // sandbox first. The token arrives in one callback and the payment in the next; Settle must
    // run both before the operations start.
    backend.Auth.GetToken(false, [&](const auto& token) {
        const protocol::FormFields fields{{"token", token.Value}, {"productId", pack}};
        backend.Http.Send(hosted::HttpRequest::PostForm(backend.Connection.Url("/sandbox/pay"), fields),
                          [&](const auto& reply) {
                              transaction = base::FromJson<protocol::SandboxPayment>(reply.Value.Body)
                                                .value_or(protocol::SandboxPayment{})
                                                .TransactionId;
                          });
    });
    Settle();
    // The operations run in this order on one account, so the deletion has to stay last. Most
    // failure callbacks are left empty: a failed call shows by succeeded staying false. The
    // lambdas hold transaction by reference and read it when they run.
    const std::pair<const char*, Action> operations[] = {
        {"powder", [&] { Cloud::UsePowder(1, ok, {}); }},
        {"reward",
         [&] { Cloud::ClaimReward("Watch_Ad", "", when([](int coins) { return coins > 0; }), {}); }},
        {"daily gift",
         [&] {
             Cloud::ClaimRewardItems("DailyGift", "", "01_Day",
                                     when([](const auto& gift) { return !gift.Items.empty(); }), {});
         }},
        {"inventory", [&] { Cloud::GetPlayerInventory(hasStriker, {}); }},
        {"defaults", [&] { Cloud::UpdateDefaultItems(hasStriker); }},
        {"buy", [&] { Cloud::BuyItem("Striker_Classic_1", "Strikers", "", ok, {}); }},
        {"purchase",
         [&] { Cloud::IAPurchase(pack, "", {.ProductId = pack, .TransactionId = transaction}, ok, {}); }},
        {"notify", [&] { Cloud::NotifyFriends(ok, {}); }},
        {"like", [&] { Cloud::LikeProfile("bot001", ok, {}); }},
        {"message", [&] { Cloud::SendDM("bot001", "Hello", ok, {}); }},
        {"rename",
         [&] {
             // This call reports success and failure through the same callback, so the code has to
             // be checked; ok would accept a refusal as well.
             Cloud::ChangePlayerName("Nadia K",
                                     when([](auto code) { return static_cast<int>(code) == 200; }));
         }},
        {"profile", [&] { Cloud::GetPlayerMiniProfile("bot001", isBot); }},
        {"info", [&] { Cloud::GetPlayerUserInfo("bot001", isBot); }},
        {"state", [&] { Cloud::GetPlayerState("bot001", ok); }},
        {"friends", [&] { Cloud::GetFriendsStates(ok); }},
        {"close players",
         [&] {
             Cloud::GetClosePlayers("", "bot001",
                                    when([](const auto& close) { return close.Nemesis.UserId == "bot001"; }));
         }},
        {"delete", [&] { Cloud::DeleteProfile(ok, {}); }},
    };
    for (const auto& [name, run] : operations) {
        // Without the reset, the success of one operation would hide the failure of the next.
        succeeded = false;
        run();
        Settle();
        EXPECT_TRUE(succeeded) << name;
    }
}

// A referrer hears of his friend only once the friend has played a match, so a like stands for the news.
TEST_F(FunctionsTest, ALikeFromAnotherDeviceArrivesAsAPushMessage) {
    Heard<hosted::Push::Notification> pushed;
    CloudMessaging::OnMessageRecieved.Add(Lifetime::Forever(), pushed.Callback());
    // The like below names this image by its id, so the album must hold it first.
    Db::SetRawJsonDataToLocation("Users-V2/" + UserId + "/ProfileData/MiniProfile/Album",
                                 std::vector<AlbumDetails>{{.Id = "1767700800000"}});
    Settle();

    // The game's clients use the backend that was made last.
    hosted::Backend otherDevice({.ServerUrl = hosted::Backend::Instance().Connection.Url()});
    otherDevice.Auth.SignInAnonymously({});
    Settle();
    const auto newcomer = otherDevice.Auth.CurrentUser()->UserId;
    // The newcomer needs a profile of its own on the server, so the local player is written again
    // under the new id.
    PelvarPlayer::LocalMiniProfile().UserId = newcomer;
    Db::SetRawJsonDataToLocation("Users-V2/" + newcomer, PelvarPlayer::LocalPlayer());
    Settle();
    bool liked = false;
    Cloud::LikeAlbumImage(UserId, "1767700800000", "Nadia", [&] { liked = true; }, {});
    Settle();
    EXPECT_TRUE(liked);

    // Nothing on the first device is waiting for an answer, so a round trip lets the message arrive.
    FirebaseManager::Instance()->FirebaseDatabaseDI->Get("GameData/State", {});
    Settle();
    // Stops here when nothing came, since Last needs a notification to return.
    ASSERT_GT(pushed.Count(), 0u);
    EXPECT_EQ(pushed.Last().AdditionalData.at("otherUserId"), newcomer);
}

TEST_F(FunctionsTest, TheWeeklyFlagIsMissingUntilSet) {
    const Object screen;
    Heard<> notFound;
    Cloud::GetWeeklyRewardsSeen(screen, notFound.Callback());
    Settle();
    Cloud::SetWeeklyRewardsSeen();
    Settle();
    Cloud::GetWeeklyRewardsSeen(screen, notFound.Callback());
    Settle();
    // The counter runs over both reads: the first finds no flag and adds one, the second finds it
    // and adds none. A flag that was not kept would make it 2.
    EXPECT_EQ(notFound.Count(), 1);
}

}  // namespace
}  // namespace Pelvar
