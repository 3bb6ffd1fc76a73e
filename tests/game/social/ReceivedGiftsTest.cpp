/*
 * Plays a player's received gifts through a running game and its server: gifts are written into
 * the server's store, the popup opens by itself, and each is claimed by taps. Receive must come
 * first, since it returns only once the popup offers a gift to open; Open then claims the one in
 * view. The checks compare three views of the same gifts: the panel's own pages, GiftingSystem's
 * list, and the coins stored in the profile. They cover paging and closing, the layout of an
 * opened box, a claim that fails, and a gift that comes late.
 */
#include <gmock/gmock.h>

#include "game/account/PelvarPlayer.h"
#include "game/home/HomeTest.h"
#include "game/social/gifts/GiftingSystem.h"
#include "game/social/gifts/PVL_ReceiveGiftsPanel.h"
#include "game/ui/avatar/DefaultAvatarPicker.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/popups/GenericPopUpUi.h"
#include "server/players/Gifts.h"

namespace Pelvar {
namespace {

using Type = GiftInfo::Type;

class ReceivedGifts : public HomeTest {
protected:
    /// Gifts from these senders, which the game hears of with its next change of stats: the gift that it
    /// sends to `friendId`, once a day to each.
    void Receive(const std::vector<std::pair<std::string, Type>>& gifts,
                 const std::string& friendId = "bot009") {
        // All the gifts go through one player record, saved once after the loop, before the game
        // sends the gift that makes it look.
        Operate([&](server::Store& store) {
            server::Player me(store, PelvarPlayer::UserId());
            for (const auto& [sender, type] : gifts)
                server::Gifts::Deliver(store, me, type, type == Type::Iap ? "pelvar_coins_1" : "", sender);
            me.Save();
        });
        GiftingSystem::SendGift(friendId, {});
        Do("until OpenGiftButton 20");
        Driver.Wait(1);
    }
    PVL_ReceiveGiftsPanel& Panel() { return *PVL_LevelThreeParent::Instance()->ReceiveGiftsPanel; }
    int Coins() { return Stored("ProfileStats/Coins").get<int>(); }
    std::string SenderPicture() { return Panel().SenderPicture->Avatar->GetSprite().Name(); }
    void Open() {
        Do("tap OpenGiftButton");
        Driver.Wait(2);
    }
};

const std::string System(GiftInfo::SystemSenderId);

TEST_F(ReceivedGifts, EachGiftIsOpenedInTurnAndThePopupStaysUntilAllAre) {
    Receive({{System, Type::SystemGift}, {"bot000", Type::Iap}});
    ASSERT_EQ(Panel().ReceivedGifts().size(), 2u);
    EXPECT_TRUE(Shows("GiftNavigation"));
    EXPECT_EQ(TextOf("GiftSenderName"), "Pelvar") << "the first gift's sender, the game itself";
    EXPECT_EQ(SenderPicture(), FeedbackManager::DefaultAdminAvatar().Name());
    const int before = Coins();

    // With unopened gifts left, escape brings up a message instead of closing; the popup must
    // still be there after its OK.
    Do("key escape");
    Do("until PopUpOk 5");
    Do("tap PopUpOk");
    Driver.Wait(1);
    EXPECT_TRUE(Panel().IsShowing()) << "gifts are left";

    Open();
    EXPECT_TRUE(Panel().Current()->Opened);
    EXPECT_FALSE(Shows("GiftAddFriend")) << "the game is nobody's friend";
    EXPECT_FALSE(FindNode("GiftInteractions")->ActiveInHierarchy())
        << "an empty row would leave a blank band";
    Do("tap GiftNext");
    Driver.Wait(1);
    EXPECT_EQ(TextOf("GiftSenderName"), "Omar");
    // His own built-in face, as his card shows it, not the grey stand-in.
    const std::string omar = GenericPopUpUi::Instance()->DefaultAvatarPicker->Picture(0).Name();
    ASSERT_NE(omar, FeedbackManager::DefaultProfileAvatar().Name());
    EXPECT_EQ(SenderPicture(), omar);
    Do("tap GiftPrevious");
    Do("tap GiftNext");
    Driver.Wait(1);
    EXPECT_EQ(SenderPicture(), omar) << "his page keeps the picture";
    EXPECT_TRUE(Shows("OpenGiftButton"));
    Open();
    EXPECT_TRUE(Shows("GiftAddFriend"));
    EXPECT_EQ(TextOf("ReceivedContentAmount"), "10k");
    // The system gift brought 100 coins and the purchased pack 10,000, which its page shortens to
    // 10k.
    EXPECT_EQ(Coins(), before + 100 + 10'000);

    Do("key escape");
    Driver.Wait(1.5);
    EXPECT_FALSE(Panel().IsShowing());
    EXPECT_TRUE(GiftingSystem::ReceivedGifts().empty());
}

TEST_F(ReceivedGifts, AnOpenedBoxRestsOnItsShadowWithinThePage) {
    Receive({{System, Type::SystemGift}});
    Open();
    // A missing element fails the test here and yields zeros, so that the sums below never read a
    // null.
    const auto rect = [this](std::string_view name) {
        const driver::Json found = Element(name);
        EXPECT_FALSE(found.is_null()) << name;
        return found.is_null() ? std::array<int, 4>{} : found["rect"].get<std::array<int, 4>>();
    };
    const auto page = rect("GiftPages");
    const auto box = rect("ReceivedBoxFront");
    const auto shadow = rect("ReceivedBoxShadow");
    // Index 1 is the top edge and 3 the height, so their sum is the foot: a top of 100 and a
    // height of 50 end at 150.
    EXPECT_LT(box[1] + box[3], page[1] + page[3]) << "the page cuts off what lies below it";
    EXPECT_GE(shadow[1] + shadow[3], box[1] + box[3]) << "the shadow lies at the box's foot, not behind it";
}

TEST_F(ReceivedGifts, AOneGiftPopupCanBeClosedOnceItsClaimHasFailed) {
    Receive({{"nobody-at-all", Type::Item}});
    ASSERT_EQ(Panel().ReceivedGifts().size(), 1u) << "a sender without a profile still has his page";
    EXPECT_FALSE(Shows("GiftNavigation"));
    // The network goes only after the gift has arrived, so that the claim alone fails.
    Do("net off");
    Open();
    EXPECT_FALSE(Panel().Current()->Opened);
    EXPECT_TRUE(Shows("OpenGiftButton")) << "another try is possible";
    Do("key escape");
    Driver.Wait(1.5);
    EXPECT_FALSE(Panel().IsShowing());
}

TEST_F(ReceivedGifts, AGiftThatArrivesWhileThePopupIsOpenComesOnceItCloses) {
    Receive({{System, Type::SystemGift}});
    // The popup already shows its button, so the wait for it ends at once; the second's pause
    // after it gives the late gift time to arrive.
    Receive({{"bot000", Type::Iap}}, "bot008");
    // The open popup keeps its pages, so that the page in view never moves under the player's finger.
    ASSERT_EQ(GiftingSystem::ReceivedGifts().size(), 2u);
    EXPECT_EQ(Panel().ReceivedGifts().size(), 1u);
    Open();
    Do("key escape");
    Driver.Wait(2);
    Do("until OpenGiftButton 10");
    EXPECT_TRUE(Panel().IsShowing()) << "the late gift is not lost";
    ASSERT_EQ(Panel().ReceivedGifts().size(), 1u);
    EXPECT_FALSE(Panel().Current()->Opened);
    Open();
    Do("key escape");
    Driver.Wait(1.5);
    EXPECT_FALSE(Panel().IsShowing());
    EXPECT_TRUE(GiftingSystem::ReceivedGifts().empty());
}

}  // namespace
}  // namespace Pelvar
