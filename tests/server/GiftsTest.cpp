#include <gmock/gmock.h>

#include "protocol/Refusals.h"
#include "server/ServerTest.h"
#include "server/accounts/Bans.h"
#include "server/database/Rules.h"
#include "server/operator/Operator.h"
#include "server/players/Friendships.h"
#include "server/players/Player.h"

namespace {

using Pelvar::GiftInfo;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
namespace refusals = protocol::refusals;

constexpr int GiftAmount = 100;

class Gifts : public ServerTest {
protected:
    int Send(const TestPlayer& from, const TestPlayer& to) const {
        return Call(from, "SendGift", {{"playerId", to.Id}}).Status;
    }
    int Claim(const TestPlayer& player, const std::string& giftUid) const {
        return Call(player, "ClaimGift", {{"giftUid", giftUid}}).Status;
    }
    std::vector<GiftInfo> GiftsOf(const TestPlayer& player) { return StatsOf(player).ReceivedGifts; }
    std::vector<std::string> SentToday(const TestPlayer& player) {
        return Store.Tree.Read<std::vector<std::string>>("Resettable/Daily/Gifts/" + player.Id + "/Value");
    }
    void Befriend(const TestPlayer& one, const TestPlayer& other) {
        Store.Transact([&] {
            server::Player first(Store, one.Id), second(Store, other.Id);
            server::Friendships::Begin(Store, first, second);
            first.Save();
            second.Save();
        });
    }
    int ScoreWith(const TestPlayer& player, const TestPlayer& other) {
        return Store.Tree.Read<int>(server::PlayerPaths(player.Id).Friends() / other.Id / "Score");
    }

    TestPlayer Me = NewPlayer("Giver");
};

TEST_F(Gifts, NothingIsSpentOnABannedOrDeletedReceiver) {
    const TestPlayer banned = NewPlayer("Banned"), deleted = NewPlayer("Deleted");
    Store.Transact([&] { server::Bans(Store).Add(server::Bans::Kind::Player, banned.Id, std::nullopt, ""); });
    ASSERT_EQ(Call(deleted, "DeleteProfile", {}, "a-key").Status, 200);
    for (const TestPlayer* receiver : {&banned, &deleted}) {
        SCOPED_TRACE(receiver == &banned ? "banned" : "deleted");
        EXPECT_EQ(Send(Me, *receiver), refusals::SendGift::ReceiverUnavailable);
        for (const auto& [type, item] :
             {std::pair{"PowderBottles", "PowderBottle_Small_0"}, std::pair{"Strikers", "Striker_Classic_1"},
              std::pair{"FriendsSlots", "FriendsSlot_Default_0"}}) {
            EXPECT_EQ(
                Call(Me, "BuyItem", {{"itemType", type}, {"itemId", item}, {"otherId", receiver->Id}}).Status,
                refusals::Store::ReceiverUnavailable)
                << type;
        }
    }
    EXPECT_EQ(StatsOf(Me).Coins, StartingCoins);
    EXPECT_THAT(GiftsOf(banned), IsEmpty());
    EXPECT_THAT(SentToday(Me), IsEmpty());
}

TEST_F(Gifts, ACoinGiftGoesToThreePlayersADayAndIsClaimedOnce) {
    const TestPlayer first = NewPlayer("First"), second = NewPlayer("Second"), third = NewPlayer("Third"),
                     fourth = NewPlayer("Fourth");
    Befriend(Me, first);
    EXPECT_EQ(Send(Me, first), 200);
    EXPECT_EQ(Send(Me, first), refusals::SendGift::AlreadySent);
    EXPECT_EQ(Send(Me, second), 200);
    EXPECT_EQ(Send(Me, third), 200);
    EXPECT_EQ(Send(Me, fourth), refusals::SendGift::DailyLimit);
    EXPECT_EQ(Send(Me, first), refusals::SendGift::AlreadySent) << "a repeat is told apart from the limit";
    EXPECT_EQ(StatsOf(Me).Coins, StartingCoins - 3 * GiftAmount);
    EXPECT_THAT(SentToday(Me), ElementsAre(first.Id, second.Id, third.Id));
    EXPECT_EQ(ScoreWith(Me, first), Pelvar::GiftData::CoinGiftScore);
    EXPECT_EQ(ScoreWith(first, Me), 0) << "only the giver's side";

    // A server that stops between the gift and its claim keeps both.
    Server.reset();
    Restart();
    const auto gifts = GiftsOf(first);
    ASSERT_THAT(gifts, SizeIs(1));
    EXPECT_EQ(StatsOf(Me).Coins, StartingCoins - 3 * GiftAmount);
    EXPECT_EQ(gifts[0].GiftType, int(GiftInfo::Type::Item));
    EXPECT_EQ(gifts[0].SenderId, Me.Id);
    EXPECT_EQ(gifts[0].TimeReceived, Store.Now());
    EXPECT_EQ(Claim(second, gifts[0].GiftUid), 200) << "another's gift";
    EXPECT_EQ(StatsOf(second).Coins, StartingCoins);
    EXPECT_EQ(Claim(first, gifts[0].GiftUid), 200);
    EXPECT_EQ(Claim(first, gifts[0].GiftUid), 200) << "a repeat";
    EXPECT_EQ(StatsOf(first).Coins, StartingCoins + GiftAmount);
    EXPECT_THAT(GiftsOf(first), IsEmpty());

    Server.reset();
    Time += Pelvar::MillisecondsPerDay;
    Restart();
    EXPECT_THAT(SentToday(Me), IsEmpty()) << "the daily job";
}

TEST_F(Gifts, SendingIsRefusedWithoutCoinsToOneselfAndToNobody) {
    const TestPlayer poor = NewPlayer("Poor", GiftAmount - 1), other = NewPlayer("Other");
    EXPECT_EQ(Send(poor, other), refusals::SendGift::TooFewCoins);
    EXPECT_EQ(Send(Me, Me), 400);
    EXPECT_EQ(Call(Me, "SendGift", {{"playerId", "nobody"}}).Status, refusals::SendGift::ReceiverUnavailable);
    EXPECT_THAT(SentToday(poor), IsEmpty());
    EXPECT_THAT(SentToday(Me), IsEmpty());
    EXPECT_THAT(GiftsOf(other), IsEmpty());
    EXPECT_EQ(StatsOf(poor).Coins, GiftAmount - 1);
}

TEST_F(Gifts, APackBoughtForAnotherIsGrantedWhenHeClaimsIt) {
    const TestPlayer other = NewPlayer("Other");
    Befriend(Me, other);
    const struct {
        std::string Product;
        GiftInfo::Type Type;
    } packs[] = {{"pelvar_coins_1", GiftInfo::Type::Iap}, {"pelvar_vip_7", GiftInfo::Type::Vip}};
    for (const auto& pack : packs) {
        const std::string paid = PayInSandbox(Me, pack.Product);
        const protocol::FormFields payment = {
            {"productId", pack.Product},
            {"purchaseInfo", base::JsonValue().Set("TransactionId", paid).Dump()},
            {"otherId", other.Id}};
        EXPECT_EQ(Call(Me, "IAPurchase", payment).Status, 200);
        EXPECT_EQ(Call(Me, "IAPurchase", payment).Status, 200) << "a replay delivers nothing more";
    }
    const auto gifts = GiftsOf(other);
    ASSERT_THAT(gifts, SizeIs(2));
    EXPECT_EQ(StatsOf(other).Coins, StartingCoins) << "nothing before the claim";
    EXPECT_EQ(ScoreWith(Me, other), 2 * Pelvar::GiftData::PackGiftScore);
    for (std::size_t i = 0; i < gifts.size(); ++i) {
        EXPECT_EQ(gifts[i].GiftType, int(packs[i].Type));
        EXPECT_EQ(gifts[i].GiftItemId, packs[i].Product);
        EXPECT_EQ(gifts[i].SenderId, Me.Id);
        EXPECT_EQ(Claim(other, gifts[i].GiftUid), 200);
        EXPECT_EQ(Claim(other, gifts[i].GiftUid), 200);
    }
    const auto stats = StatsOf(other);
    EXPECT_EQ(stats.Coins, StartingCoins + 10'000);
    EXPECT_EQ(stats.VIPUntil, Store.Now().AddDays(7));
    EXPECT_EQ(StatsOf(Me).Coins, StartingCoins);
}

// As it stops messages, likes and requests, a block either way stops gifts and purchases for the other.
TEST_F(Gifts, ABlockStopsEveryGiftAndPurchaseBetweenTheTwo) {
    for (const bool byReceiver : {true, false}) {
        const TestPlayer giver = NewPlayer("Giver"), other = NewPlayer("Other");
        const TestPlayer& blocker = byReceiver ? other : giver;
        const TestPlayer& blocked = byReceiver ? giver : other;
        Store.Transact(
            [&] { Store.Tree.Write(server::PlayerPaths(blocker.Id).BlockList() / blocked.Id, "x"); });

        EXPECT_EQ(Send(giver, other), refusals::SendGift::NotAllowed) << byReceiver;
        const Reply bought =
            Call(giver, "BuyItem",
                 {{"itemType", "Bubbles"}, {"itemId", "Bubble_Classic_1"}, {"otherId", other.Id}});
        EXPECT_EQ(bought.Status, refusals::Store::NotAllowed) << byReceiver << bought.Body;
        const protocol::FormFields payment = {
            {"productId", "pelvar_coins_1"},
            {"purchaseInfo",
             base::JsonValue().Set("TransactionId", PayInSandbox(giver, "pelvar_coins_1")).Dump()},
            {"otherId", other.Id}};
        EXPECT_EQ(Call(giver, "IAPurchase", payment).Status, refusals::Payments::NotAllowed) << byReceiver;

        EXPECT_THAT(GiftsOf(other), IsEmpty()) << byReceiver;
        EXPECT_THAT(SentToday(giver), IsEmpty()) << byReceiver;
        EXPECT_EQ(StatsOf(giver).Coins, StartingCoins) << byReceiver;
        EXPECT_THAT(Call(other, "GetUserInventory").Body, Not(HasSubstr("Bubble_Classic_1"))) << byReceiver;
    }
}

TEST_F(Gifts, TheGameItselfSendsGiftsOfCoinsFromItsOwnAccount) {
    EXPECT_TRUE(server::Player::Exists(Store, std::string(GiftInfo::SystemSenderId)));
    Store.Transact([&] { server::Operator::SendSystemGift(Store, Me.Id); });
    EXPECT_THROW(Store.Transact([&] { server::Operator::SendSystemGift(Store, "nobody"); }),
                 std::invalid_argument);
    const auto gifts = GiftsOf(Me);
    ASSERT_THAT(gifts, SizeIs(1));
    EXPECT_EQ(gifts[0].GiftType, int(GiftInfo::Type::SystemGift));
    EXPECT_EQ(gifts[0].SenderId, GiftInfo::SystemSenderId);
    EXPECT_EQ(Claim(Me, gifts[0].GiftUid), 200);
    EXPECT_EQ(StatsOf(Me).Coins, StartingCoins + GiftAmount);
}

TEST_F(Gifts, OnlyThePlayerReadsWhomHeGaveToAndNobodyWritesIt) {
    const TestPlayer other = NewPlayer("Other");
    ASSERT_EQ(Send(Me, other), 200);
    const server::Path sent = "Resettable/Daily/Gifts/" + Me.Id;
    EXPECT_TRUE(server::Rules::MayRead(Me.Id, sent));
    EXPECT_FALSE(server::Rules::MayRead(other.Id, sent));
    EXPECT_THROW(
        Store.Transact([&] { server::Rules::Write(Store.Tree, Me.Id, sent, *base::JsonValue(), {}); }),
        server::Refusal);
}

}  // namespace
