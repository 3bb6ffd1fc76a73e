/*
 * Drives the coupon view on the home screen against a test server seeded with four coupons, and
 * checks both what the view shows and what the server has stored. SetUp seeds the coupons and then
 * opens the view, so a test begins with RedeemButton on screen. Redeem enters a code, and Banner,
 * Tiles and Coins read the outcome. A granted coupon leaves its rewards open until CouponContinue
 * is tapped, so tests close them before they redeem again.
 */
#include <gmock/gmock.h>

#include "game/home/HomeTest.h"
#include "game/store/coupons/PVL_CouponsItem.h"
#include "server/operator/Operator.h"

namespace Pelvar {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Coupons : public HomeTest {
protected:
    // Each coupon serves a case of its own: "spring" mixes coins with an item of amount -1, whose
    // tile reads "Permanent", "summer" starts only in 30 days, "crown" gives VIP days, and
    // "autumn" is a second grant of coins.
    void SetUp() override {
        HomeTest::SetUp();
        Operate([](server::Store& store) {
            const JDateTime now = store.Now();
            server::Operator::AddCoupon(store, "spring",
                                        {now, now.AddDays(1), {{"Coins", 700}, {"Puck_Classic_1", -1}}});
            server::Operator::AddCoupon(store, "summer", {now.AddDays(30), now.AddDays(31), {{"Coins", 5}}});
            server::Operator::AddCoupon(store, "crown", {now, now.AddDays(1), {{"VIP", 3}}});
            server::Operator::AddCoupon(store, "autumn", {now, now.AddDays(1), {{"Coins", 900}}});
        });
        Tap({"CouponsButton"});
        Do("until RedeemButton");
    }

    void Redeem(const std::string& code) {
        Fill("CouponInput", code);
        Do("tap RedeemButton");
        // Gives the answer time to arrive before the caller reads the banner.
        Driver.Wait(1.5);
    }

    /// The amounts on the tiles that show.
    std::vector<std::string> Tiles() {
        std::vector<std::string> amounts;
        for (const PVL_CouponsItem* tile : FindNode("CouponTiles")->GetAllInChildren<PVL_CouponsItem>()) {
            // A tile can exist while it is hidden, so hidden ones are left out; that is how the
            // list becomes empty once the rewards are closed.
            if (tile->GetNode().ActiveInHierarchy())
                amounts.push_back(tile->GetNode().GetInChildren<PVL_ItemPrefab>()->AmountLabel().Text());
        }
        return amounts;
    }

    std::string Banner() { return Shows("FailureBanner") ? Find<Label>("FailureBanner/Text").Text() : ""; }
    int Coins() { return Stored("ProfileStats/Coins").get<int>(); }
};

TEST_F(Coupons, EachRefusalIsToldAndTheCodeStaysForCorrecting) {
    const int before = Coins();
    // "winter" was never seeded and "summer" has not started yet, but the player reads the same
    // words for both.
    const struct {
        const char* Code;
        const char* Banner;
    } refusals[] = {{"winter", "This coupon is not valid"}, {"summer", "This coupon is not valid"}};
    for (const auto& each : refusals) {
        SCOPED_TRACE(each.Code);
        Redeem(each.Code);
        EXPECT_EQ(Banner(), each.Banner);
        EXPECT_EQ(Find<InputField>("CouponInput").Text(), each.Code);
        EXPECT_FALSE(Shows("CouponContinue"));
        Driver.Wait(3);
    }
    EXPECT_EQ(Coins(), before);

    // With an empty field the tap must start no request, which would show as the loading overlay.
    Fill("CouponInput", "");
    Do("tap RedeemButton");
    Driver.Wait(0.5);
    EXPECT_FALSE(Shows("LoadingOverlay"));
}

TEST_F(Coupons, ACodeInCapitalsGrantsItsItemsOnceAndShowsThem) {
    const int before = Coins();
    Redeem("SPRING");
    Do("until CouponContinue 10");
    Driver.Wait(3);
    EXPECT_EQ(Find<InputField>("CouponInput").Text(), "");
    EXPECT_THAT(Tiles(), ElementsAre("700", "Permanent"));
    EXPECT_EQ(Coins(), before + 700);
    EXPECT_TRUE(PelvarPlayer::Inventory->GetItem("Puck_Classic_1")->IsPermenant());

    Do("tap CouponContinue");
    Driver.Wait(1);
    EXPECT_FALSE(Shows("CouponContinue"));
    EXPECT_THAT(Tiles(), IsEmpty());
    // Redeemed in capitals above, the code counts as the same coupon in lower case, so it is
    // refused and pays nothing more.
    Redeem("spring");
    EXPECT_EQ(Banner(), "You have already used this coupon");
    EXPECT_EQ(Coins(), before + 700);
}

TEST_F(Coupons, EveryGrantOfCoinsFliesTheSameSmallCoinsAgain) {
    const auto first = [] { return FindNode("CouponTiles")->GetInChildren<PVL_CouponsItem>(true); };
    for (const char* code : {"spring", "autumn"}) {
        SCOPED_TRACE(code);
        Redeem(code);
        Do("until CouponContinue 10");
        Driver.Wait(3);
        EXPECT_EQ(first()->SmallCoinsMade(), PVL_CouponsItem::SmallCoinsCount);
        // Small coins made anew for each grant would bring this to 50 on the second round.
        EXPECT_EQ(first()->GetNode().Find("SmallCoins")->Children().size(), 25u);
        Do("tap CouponContinue");
        Driver.Wait(1);
    }
    EXPECT_EQ(Coins(), 3000 + 700 + 900);
}

TEST_F(Coupons, VipDaysRevealTheNewLookAndEachContinueClosesItsOwnView) {
    Redeem("crown");
    Do("until VIPRevealContinue 15");
    EXPECT_THAT(Tiles(), ElementsAre("3 Days"));
    Do("tap VIPRevealContinue");
    Driver.Wait(1.5);
    EXPECT_FALSE(Shows("VIPRevealContinue"));
    EXPECT_TRUE(Shows("CouponContinue")) << "the reveal's continue closes only the reveal";
    Do("tap CouponContinue");
    Driver.Wait(1);
    EXPECT_FALSE(Shows("CouponContinue"));
    EXPECT_TRUE(Shows("RedeemButton"));
}

}  // namespace
}  // namespace Pelvar
