/*
 * Drives the gifts-only form of another player's card: it sends the in-game coin gift, buys a coin
 * pack, and compares the screen with the recipient's ReceivedGifts in the store. Open brings the
 * form up and GiftsOf counts what the recipient has. The first test opens it three times in one
 * game, so what one sending did to the button must not show at the next opening.
 */
#include <gmock/gmock.h>

#include "game/home/HomeTest.h"
#include "game/social/card/PVL_MiniProfile.h"
#include "game/social/gifts/GiftingSystem.h"
#include "game/social/gifts/MiniProfileGifts.h"
#include "server/players/Player.h"

namespace Pelvar {
namespace {

class GiftTab : public HomeTest {
protected:
    // The toggle is waited for first, since the form may take a while to come up, and the extra
    // second lets it settle before it is tapped.
    void Open(const std::string& userId) {
        PVL_MiniProfile::Current()->ShowGiftsOnly(userId);
        Do("until GiftVIPToggle 10");
        Driver.Wait(1);
    }
    std::size_t GiftsOf(const std::string& userId) {
        std::size_t count = 0;
        Operate(
            [&](server::Store& store) { count = server::Player(store, userId).Stats.ReceivedGifts.size(); });
        return count;
    }
    MiniProfileGifts& Tab() { return *PVL_MiniProfile::Current()->Gifts; }
};

TEST_F(GiftTab, TheCoinGiftIsWrappedSentOnceAndOfferedNoMore) {
    Open("bot000");
    EXPECT_TRUE(Shows("GiftPack-pelvar_vip_7")) << "the VIP packs come first";
    EXPECT_FALSE(Shows("InGameGiftButton"));
    Do("tap GiftCoinsToggle");
    Driver.Wait(0.5);
    EXPECT_TRUE(Shows("GiftPack-pelvar_coins_6")) << "the dearest coins first";
    EXPECT_EQ(TextOf("InGameGiftAmount"), "100");

    Do("tap InGameGiftPress");
    Driver.Wait(2);
    EXPECT_EQ(GiftsOf("bot000"), 1u);
    // Pressed two seconds after the gift, when it is already stored but the box is still playing.
    // The card must ignore the key here and close by itself after the banner.
    Do("key escape");
    Driver.Wait(0.5);
    EXPECT_TRUE(PVL_MiniProfile::Current()->IsShowing()) << "back waits for the box";
    Do("until SuccessBanner 10");
    Driver.Wait(2);
    EXPECT_FALSE(PVL_MiniProfile::Current()->IsShowing()) << "the tab closes itself";

    Open("bot000");
    Do("tap GiftCoinsToggle");
    Driver.Wait(0.5);
    EXPECT_FALSE(Shows("InGameGiftButton")) << "one a day for each player";
    EXPECT_TRUE(Shows("GiftCoinsContent"));
    // The list must be fully opaque even though the coin gift is missing from it.
    EXPECT_FLOAT_EQ(Tab().ListCanvasGroup->Alpha(), 1);
    Do("key escape");
    Driver.Wait(1);

    Open("bot001");
    Do("tap GiftCoinsToggle");
    Driver.Wait(0.5);
    // A different player is opened, so the gift is on offer again. The same button must have
    // returned to its parent as the first child, with its scale restored.
    const Node& button = *Tab().InGameGiftButton;
    EXPECT_TRUE(Shows("InGameGiftButton")) << "the button is back from the box";
    EXPECT_EQ(button.Parent(), Tab().CoinsContent.operator->());
    EXPECT_EQ(button.SiblingIndex(), 0);
    EXPECT_EQ(button.LocalScale(), Vec2(1, 1)) << "full size again, and never flipped";
}

TEST_F(GiftTab, APackBoughtForAPlayerWaitsForHimAsAGift) {
    Open("bot002");
    Do("tap GiftCoinsToggle");
    Driver.Wait(0.5);
    Do("tap GiftPack-pelvar_coins_6/CoinPackBuy");
    Do("until PaymentPay 20");
    Do("tap PaymentPay");
    Do("until SuccessBanner 20");
    EXPECT_FALSE(Shows("PopUpOk")) << "no success popup of the buyer's own";
    std::vector<GiftInfo> gifts;
    Operate([&](server::Store& store) { gifts = server::Player(store, "bot002").Stats.ReceivedGifts; });
    // Stops the test unless there is exactly one gift, since the lines below read gifts[0].
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0].GiftType, int(GiftInfo::Type::Iap));
    EXPECT_EQ(gifts[0].GiftItemId, "pelvar_coins_6");
    EXPECT_EQ(gifts[0].SenderId, PelvarPlayer::UserId());
}

}  // namespace
}  // namespace Pelvar
