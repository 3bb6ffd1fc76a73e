/*
 * Tests the gifting service without its screens: sending coin gifts, the refusals the game decides
 * for itself, and receiving and claiming. Send and Claim turn the callbacks into return values by
 * running the game for 1.5 s, and they check that one answer came. Switching the network off
 * separates the two kinds of refusal, since a specific answer given without a connection must come
 * from what the game already knows.
 */
#include <gmock/gmock.h>

#include "game/account/PelvarPlayer.h"
#include "game/foundation/GameStatics.h"
#include "game/home/HomeTest.h"
#include "game/social/gifts/GiftingSystem.h"
#include "server/operator/Operator.h"

namespace Pelvar {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Status = GiftingSystem::SendGiftStatus;
using Claimed = GiftingSystem::ClaimGiftStatus;

class Gifting : public HomeTest {
protected:
    /// What the service answers, once the game has run long enough for any answer.
    Status Send(const std::string& userId) {
        // Kept as a list so that a second answer to the same call is noticed and not just
        // overwritten.
        std::vector<Status> answers;
        GiftingSystem::SendGift(userId, [&](Status status) { answers.push_back(status); });
        Driver.Wait(1.5);
        EXPECT_EQ(answers.size(), 1u) << "exactly one answer";
        // The check above does not stop the test, so an empty list can get this far, and back()
        // must not be called on it.
        return answers.empty() ? Status::BadRequest : answers.back();
    }
    Claimed Claim(const std::string& giftUid) {
        std::vector<Claimed> answers;
        GiftingSystem::ClaimGift(giftUid, [&](Claimed status) { answers.push_back(status); });
        Driver.Wait(1.5);
        EXPECT_EQ(answers.size(), 1u) << "exactly one answer";
        return answers.empty() ? Claimed::BadRequest : answers.back();
    }
    int Coins() { return Stored("ProfileStats/Coins").get<int>(); }
    // Returns the service's own list by reference, so it shows the sendings made up to the moment
    // it is read.
    const std::vector<std::string>& Sent() { return GiftingSystem::Instance().GiftsSent(); }
};

TEST_F(Gifting, ThreePlayersADayGetACoinGiftAndTheRestIsRefusedWithoutAsking) {
    const int before = Coins();
    // Each answer comes after the listener has brought the server's list, which already names the player.
    EXPECT_EQ(Send("bot000"), Status::Success);
    EXPECT_EQ(Send("bot001"), Status::Success);
    EXPECT_EQ(Send("bot002"), Status::Success);
    EXPECT_THAT(Sent(), ElementsAre("bot000", "bot001", "bot002"));
    // Three gifts at 100 coins each.
    EXPECT_EQ(Coins(), before - 300);
    EXPECT_FALSE(GiftingSystem::CanSend("bot000"));

    // With no connection a request could only fail, so the answers below show that the limit is
    // checked before asking. For bot000 both refusals would fit, and the daily limit wins over
    // AlreadySent.
    Do("net off");
    EXPECT_EQ(Send("bot003"), Status::ReachedDailyLimit);
    EXPECT_EQ(Send("bot000"), Status::ReachedDailyLimit) << "the limit is told first";
}

TEST_F(Gifting, ARepeatIsRefusedWithoutAskingAndTooFewCoinsHidesTheGift) {
    EXPECT_EQ(Send("bot000"), Status::Success);
    Do("net off");
    EXPECT_EQ(Send("bot000"), Status::AlreadySent);
    EXPECT_EQ(Send(""), Status::Faulted);
    // One gift of the day's three is used and bot001 has had none, so the game's own checks let
    // this through and it fails for want of an answer.
    EXPECT_EQ(Send("bot001"), Status::Faulted) << "no answer";
    Do("net on");
    Driver.Wait(3);
    // The failed attempt must not count as a gift sent, or bot001 would be refused for the rest of
    // the day.
    EXPECT_TRUE(GiftingSystem::CanSend("bot001"));

    const int amount = GameStatics::Data().GiftData.GiftAmount;
    // A reference into the local stats, so the loop changes the balance in the game but not on the
    // server. It has to be put back before the real sending at the end.
    auto& coins = PelvarPlayer::LocalStats().Coins;
    const auto before = coins;
    // The gift may be sent with exactly its price in hand, and one coin less hides it.
    for (const auto& [balance, can] : {std::pair{amount - 1, false}, {amount, true}}) {
        coins = balance;
        EXPECT_EQ(GiftingSystem::CanSend("bot001"), can) << balance;
    }
    coins = before;
    EXPECT_EQ(Send("bot001"), Status::Success);
}

TEST_F(Gifting, ReceivedGiftsAreAnnouncedAtEachChangeAndClaimedOnce) {
    std::vector<std::size_t> announced;
    const Object listener;
    GiftingSystem::NewGiftReceived.Add(listener,
                                       [&](const auto& gifts) { announced.push_back(gifts.size()); });
    Operate([](server::Store& store) { server::Operator::SendSystemGift(store, PelvarPlayer::UserId()); });
    // The stats come again, with the gift, once a function changes them.
    EXPECT_EQ(Send("bot000"), Status::Success);
    // Stops the test if no gift was announced, since front() below needs a list that is not empty.
    ASSERT_THAT(announced, ElementsAre(1u));
    // A copy, because the claim removes the gift from the list and its id is needed again for the
    // repeat.
    const GiftInfo gift = GiftingSystem::ReceivedGifts().front();
    EXPECT_EQ(gift.SenderId, GiftInfo::SystemSenderId);
    // The same address shows that the service reads the list in the stats and keeps no second one
    // that could fall behind.
    EXPECT_EQ(&GiftingSystem::ReceivedGifts(), &PelvarPlayer::LocalStats().ReceivedGifts);

    const int before = Coins();
    EXPECT_EQ(Claim(gift.GiftUid), Claimed::Success);
    EXPECT_THAT(GiftingSystem::ReceivedGifts(), IsEmpty());
    EXPECT_EQ(Coins(), before + GameStatics::Data().GiftData.GiftAmount);
    EXPECT_THAT(announced, ElementsAre(1u)) << "an empty list is not announced";
    // Claiming again is answered as a success but adds nothing: the coins stay at the earlier
    // balance plus one gift.
    EXPECT_EQ(Claim(gift.GiftUid), Claimed::Success) << "a repeat";
    EXPECT_EQ(Coins(), before + GameStatics::Data().GiftData.GiftAmount);
    EXPECT_EQ(Claim(""), Claimed::Faulted);
}

}  // namespace
}  // namespace Pelvar
