/*
 * Buys, shows and expires special offers on the store page, the coupons screen and the large
 * popup, with a running server behind them. The fixture looks up the seed's offers by id and can
 * make a copy that ends within seconds, so tests can watch a card or popup go away by itself.
 * Purchases run through the payment sheet, and the result is read from the message popup, the
 * stored profile and the screens. After each test the server's books must agree and the back key
 * must be free. The mood counter is static, so setup clears it for each test.
 */
#include <gmock/gmock.h>

#include <cstdio>

#include "game/foundation/GameStatics.h"
#include "game/foundation/StoredSettings.h"
#include "game/home/HomeTest.h"
#include "game/home/panel/PVL_HomePanel.h"
#include "game/services/config/FirebaseRemoteConfigClient.h"
#include "game/store/coupons/PVL_CouponsPanel.h"
#include "game/store/offers/OfferPictures.h"
#include "game/store/offers/OfferSale.h"
#include "game/store/offers/PVL_OffersPanel.h"
#include "game/store/offers/PVL_SmallOffer.h"
#include "game/store/shop/PVL_StorePanel.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "server/operator/Operator.h"

namespace Pelvar {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using RemoteValues = FirebaseRemoteConfigClient::RemoteConfigValues;

/// The seed runs a repeatable offer, "starter", and a one-time one, "welcome".
class SpecialOffers : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        // With the counter high enough, opening the store tab brings up the offer popup, which
        // would cover the page for the tests that do not expect it.
        GameStatics::HappyEvents = 0;
    }

    void TearDown() override {
        // Runs after each test, so a purchase that leaves the server's records at odds fails here
        // even if its screens looked right. The locker must be back at zero: each popup or sheet
        // that locks the back key has to release it.
        std::vector<std::string> differences;
        Operate([&](server::Store& store) { differences = server::Operator::Audit(store).Differences; });
        EXPECT_THAT(differences, IsEmpty());
        EXPECT_EQ(BackManager::CanBackLocker(), 0) << "the back key is still locked";
    }

    static PVL_StorePanel& Store() { return *PVL_StorePanel::Find(); }
    static PVL_OffersPanel& Popup() { return *PVL_LevelThreeParent::Instance()->OffersPanel; }

    void OpenCoinsPage() {
        Tap({"StoreTab"});
        Store().NavToCategory(PVL_StorePanel::CATEGORIES::COINS);
        Driver.Wait(1);
    }

    /// The title and message of the purchase controller's popup, which it then closes.
    std::string Message() {
        Do("until PopUpOk 20");
        // Both labels are read before the tap, since closing the popup takes them off the screen.
        const std::string text = TextOf("PopUpTitle") + " | " + TextOf("PopUpMessage");
        Tap({"PopUpOk"});
        return text;
    }

    std::int64_t Coins() { return Stored("ProfileStats/Coins").get<std::int64_t>(); }

    /// The seed's repeatable offer, to end `seconds` from now.
    static MergedOffer Ending(double seconds) {
        // Works on a copy, so the changes below do not touch the game's own offers. The seed has
        // to contain the offer, as the result of the search is used directly.
        MergedOffer offer = *Choice("starter");
        // With no duration, the start time set below is also the end: Ending(2) puts it 2000 ms
        // from now.
        offer.Duration = 0;
        offer.StartTime = JDateTime::Now().AddMilliseconds(static_cast<std::int64_t>(seconds * 1000));
        return offer;
    }
    // Joins the game data with the remote offers for the current version at each call, so the
    // result follows what is loaded at that moment. An unknown id gives nullopt.
    static std::optional<MergedOffer> Choice(const std::string& id) {
        for (const MergedOffer& offer :
             MergedOffer::Join(GameStatics::Data().Offers, RemoteValues::RemoteLoadedOffers.Offers,
                               GameStatics::CurrentVersion())) {
            if (offer.OfferId == id) return offer;
        }
        return std::nullopt;
    }
};

TEST_F(SpecialOffers, TheStoreFeaturesTheRepeatableOfferAndSellsIt) {
    OpenCoinsPage();
    Do("until SmallOfferBuy 20");
    EXPECT_EQ(Store().FeaturedCard()->Offer()->OfferId, "starter");
    EXPECT_EQ(TextOf("SmallOfferCoinsAmount"), "50,000");
    // A sale of a week, from the day the server was made.
    int days = -1;
    const std::string left = TextOf("SmallOfferTimeLeft");
    // sscanf returns how many numbers it read, so 1 means that the text begins with a count of
    // days.
    EXPECT_EQ(std::sscanf(left.c_str(), "%dd ", &days), 1) << left;
    // Some of the week has already passed since the server was made, so less than seven full days
    // remain and the count is 6.
    EXPECT_EQ(days, 6) << left;
    EXPECT_THAT(TextOf("SmallOfferValueText"), HasSubstr("x3"));

    Tap({"SmallOfferBuy", "PaymentCancel"});
    EXPECT_EQ(Message(), "Purchase cancelled | Nothing has been charged.");
    EXPECT_TRUE(Shows("SmallOfferBuy")) << "a cancelled purchase keeps the card";

    Tap({"SmallOfferBuy", "PaymentPay"});
    EXPECT_EQ(Message(), "Purchase complete | You have successfully purchased 50000 coins");
    // The new player's 3,000 coins and the 50,000 bought.
    EXPECT_EQ(Coins(), 53'000);
    EXPECT_EQ(Stored("ProfileStats/BoughtOffers/0"), "starter");
    EXPECT_FALSE(Shows("SmallOfferBuy"));
    EXPECT_TRUE(Store().FeaturedCard()) << "the featured card stays for the next offer";

    // Hiding the card after the sale is not enough: once home has been entered again, the bought
    // offer must still be left out.
    ComeHomeAgain();
    OpenCoinsPage();
    EXPECT_FALSE(Shows("SmallOfferBuy")) << "a bought offer is not featured again";
}

TEST_F(SpecialOffers, BadgesLeadToTheOffersAndTheCouponsScreenSellsThem) {
    // Looks the badge up at each call, so the same check serves before and after the tab is
    // opened.
    const auto storeBadge = [] { return FindNode("StoreTab")->Find("Indicator")->ActiveInHierarchy(); };
    EXPECT_TRUE(storeBadge());
    EXPECT_TRUE(Shows("CouponsAvailable"));
    OpenCoinsPage();
    EXPECT_FALSE(storeBadge()) << "opening the tab takes its badge away";
    Tap({"MoreOffers"});
    Do("until RedeemButton 10");
    PVL_CouponsPanel& coupons = *PVL_CouponsPanel::Find();
    // An assertion that ends the test, because the next line reads the first card.
    ASSERT_EQ(coupons.SmallOffers().size(), 1u) << "the one-time offer is never listed";
    EXPECT_EQ(coupons.SmallOffers()[0]->Offer()->OfferId, "starter");
    EXPECT_FALSE(Shows("NoOffers"));

    // The path names the card as well as its button, since the store's featured card has a button
    // of the same name.
    Do("until CouponOffer-starter/SmallOfferBuy 10");
    Do("tap CouponOffer-starter/SmallOfferBuy");
    Tap({"PaymentPay"});
    EXPECT_EQ(Message(), "Purchase complete | You have successfully purchased 50000 coins");
    EXPECT_EQ(Coins(), 53'000);
    Driver.Wait(1);
    EXPECT_THAT(coupons.SmallOffers(), IsEmpty());
    EXPECT_TRUE(Shows("NoOffers"));
    // ActiveSelf reads the card's own switch. A check through its parents would also pass when the
    // card is merely on a page that is hidden.
    EXPECT_FALSE(FindNode("FeaturedOffer")->ActiveSelf()) << "the store no longer features a bought offer";
    Do("key escape");
    Driver.Wait(1);
    EXPECT_FALSE(Shows("CouponsAvailable"));

    ComeHomeAgain();
    EXPECT_FALSE(Shows("CouponsAvailable")) << "a bought offer is not listed again";
    EXPECT_THAT(PVL_CouponsPanel::Find()->SmallOffers(), IsEmpty());
}

TEST_F(SpecialOffers, ACardAddedToTheOpenListIsFilledBeforeItWakesAndNeedsNoBadge) {
    Tap({"CouponsButton"});
    Do("until RedeemButton 10");
    PVL_CouponsPanel& coupons = *PVL_CouponsPanel::Find();
    coupons.AddOffer(Ending(2), Ending(2).EndDate());
    Driver.Wait(0.5);
    // The seed's starter offer and the one just added. The badge stays off because the player is
    // already looking at the list.
    ASSERT_EQ(coupons.SmallOffers().size(), 2u);
    EXPECT_FALSE(Shows("CouponsAvailable"));
    // With the half second above this makes 4.5 seconds, well past the added card's two. The
    // starter card has days left and stays.
    Driver.Wait(4);
    EXPECT_EQ(coupons.SmallOffers().size(), 1u) << "an ended card goes from the list";
}

TEST_F(SpecialOffers, AnEndedFeaturedCardIsOnlySwitchedOffAndTakesTheNextOffer) {
    OpenCoinsPage();
    Store().ShowOffer(Ending(2), Ending(2).EndDate());
    Do("until SmallOfferBuy 20");
    Driver.Wait(4);
    EXPECT_FALSE(Shows("SmallOfferBuy"));
    // The card object must outlive its offer, because the next ShowOffer fills the same card
    // again.
    ASSERT_TRUE(Store().FeaturedCard());

    const MergedOffer starter = *Choice("starter");
    Store().ShowOffer(starter, starter.EndDate());
    Do("until SmallOfferBuy 20");
    EXPECT_EQ(TextOf("SmallOfferCoinsAmount"), "50,000");
}

TEST_F(SpecialOffers, TheMoodCounterOpensTheOneTimeOfferFirstAndThenARepeatableOne) {
    // Enough for the store tab to open the popup by itself. Showing an offer sets the counter back
    // to zero, so it has to be raised again for the second round below.
    GameStatics::HappyEvents = 6;
    Tap({"StoreTab"});
    Do("until OfferBuy 20");
    EXPECT_EQ(GameStatics::HappyEvents, 0);
    EXPECT_EQ(TextOf("OfferTitle"), "Welcome pack");
    EXPECT_TRUE(Shows("OfferOneTime"));
    EXPECT_FALSE(Shows("OfferTimer")) << "a one-time offer has no countdown";
    // This record is what makes the second round pass over the welcome pack and choose the
    // repeatable offer.
    EXPECT_THAT(StoredSettings::ShownOffers(), Contains("welcome"));

    Tap({"OfferBuy", "PaymentPay"});
    EXPECT_EQ(Message(), "Purchase complete | You have successfully purchased 150000 coins");
    // 3,000 to begin with and 150,000 from the pack.
    EXPECT_EQ(Coins(), 153'000);
    EXPECT_TRUE(PelvarPlayer::LocalStats().IsVIP());
    // The pack also brings VIP, and its reveal has to be continued before the offer popup can be
    // cancelled.
    Do("until VIPRevealContinue 20");
    Tap({"VIPRevealContinue", "OfferCancel"});
    Driver.Wait(1);
    EXPECT_FALSE(Shows("OfferBuy"));

    GameStatics::HappyEvents = 7;
    // Called directly this time, as the store tab is already open and tapping it is not needed.
    PVL_HomePanel::ShowOffer();
    Do("until OfferBuy 20");
    EXPECT_EQ(TextOf("OfferTitle"), "Starter pack") << "a shown one-time offer is not shown again";
    EXPECT_THAT(TextOf("OfferTimer"), HasSubstr("d "));
    Tap({"OfferCancel"});
    Driver.Wait(1);
    EXPECT_FALSE(Shows("OfferBuy"));
}

TEST_F(SpecialOffers, ABoughtOneTimeOfferLeavesTheScreensAndIsNotPaidForAgain) {
    GameStatics::HappyEvents = 6;
    Tap({"StoreTab"});
    Do("until OfferBuy 20");
    Tap({"OfferBuy", "PaymentPay"});
    // Called for what it does, which is to wait for the popup and close it; the text is checked in
    // the test above.
    Message();
    Do("until VIPRevealContinue 20");
    Tap({"VIPRevealContinue", "OfferCancel"});
    EXPECT_THAT(PelvarPlayer::LocalStats().BoughtOffers, Contains("welcome"));
    Store().NavToCategory(PVL_StorePanel::CATEGORIES::COINS);
    Driver.Wait(1);
    const PVL_SmallOffer* card = Store().FeaturedCard();
    // Passes with no card, with a card that has no offer, and with a card that holds a different
    // one.
    EXPECT_FALSE(card && card->Offer() && card->Offer()->OfferId == "welcome");

    // A screen that still offered it, as an older game's would, is refused before anything is paid.
    OfferSale::Buy(*Choice("welcome"), {});
    Tap({"PaymentPay"});
    EXPECT_EQ(Message(), "Already yours | You have bought this offer already. Nothing was charged.");
    // The first purchase alone: a second payout would have made it 303,000.
    EXPECT_EQ(Coins(), 153'000);
}

TEST_F(SpecialOffers, APopupThatClosesByItselfOrNeverOpensLeavesNoBackHandler) {
    // The screens may hold handlers of their own, so the popup is measured against this count and
    // not against zero.
    const int handlers = BackManager::Count();
    Popup().Show(Ending(2), Ending(2).EndDate());
    Do("until OfferBuy 20");
    EXPECT_EQ(BackManager::Count(), handlers + 1);
    Driver.Wait(4);
    EXPECT_FALSE(Shows("OfferBuy")) << "the popup closes at the offer's end";
    EXPECT_EQ(BackManager::Count(), handlers);

    // An hour is left, so the offer's end cannot be what keeps the popup closed.
    MergedOffer imaged = Ending(3600);
    imaged.UseImage = true;
    Popup().Show(imaged, imaged.EndDate());
    Driver.Wait(1);
    EXPECT_FALSE(Shows("OfferBuy")) << "an offer without its pictures does not open";
    EXPECT_EQ(BackManager::Count(), handlers);
}

TEST_F(SpecialOffers, MissingPicturesEndTheirDownloadsAndLeaveTheOfferUnready) {
    MergedOffer offer = Ending(3600);
    offer.UseImage = true;
    offer.ImageId = "Nowhere";
    bool ended = false;
    // The callback has to come even when no picture could be loaded. It writes to a local
    // variable, so the test waits for it before going on.
    GetImages(Find<PVL_HomePanel>("HomePanel"), offer, [&] { ended = true; });
    ASSERT_TRUE(Driver.WaitUntil([&] { return ended; }, 20));
    EXPECT_FALSE(offer.IsReady());
}

}  // namespace
}  // namespace Pelvar
