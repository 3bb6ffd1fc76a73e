#include <gmock/gmock.h>

#include "game/account/PelvarPlayer.h"
#include "game/home/HomeTest.h"
#include "game/store/friends/PVL_ReachedFriendsLimit.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "server/players/Player.h"

namespace Pelvar {
namespace {

class TopUps : public HomeTest {
protected:
    /// On the server, and then through the stats listener on the device.
    void SetBalances(std::int64_t coins, int powder) {
        const std::string id = PelvarPlayer::UserId();
        Operate([&](server::Store& store) {
            server::Player player(store, id);
            const std::int64_t change = coins - player.Stats.Coins;
            change < 0 ? player.Spend(-change, "test", 0) : player.Credit(change, "test");
            player.Stats.PowderUses = powder;
            player.Save();
            // The running server tells its listeners only of its own changes.
            PelvarPlayer::LocalPlayer().ProfileStats = player.Stats;
        });
        PelvarPlayer::PlayerStatsUpdated();
        Driver.Wait(1);
    }

    void ChooseOnlinePlay() {
        Tap({"PlayOnline", "ModeTwoPlayers"});
        Driver.Wait(1);
    }

    bool CanTap(const std::string& name) { return Find<Button>(name).Interactable(); }

    /// Rentals that ended yesterday; the device hears of them when it comes home again, as after a match.
    void EndRentals(const std::vector<std::string>& ids) {
        const std::string id = PelvarPlayer::UserId();
        Operate([&](server::Store& store) {
            server::Player player(store, id);
            for (const std::string& item : ids)
                player.Inventory().ListFor(item)->push_back({item, store.Now().AddDays(-1)});
            player.Save();
        });
        ComeHomeAgain();
    }
};

TEST_F(TopUps, WithoutPowderTheChooserOffersTheBottlesThatTheCoinsCover) {
    SetBalances(600, 0);
    ChooseOnlinePlay();
    Do("until OutOfPowderSmallButton 10");
    EXPECT_EQ(TextOf("OutOfPowderSmallAmount"), "x10");
    EXPECT_EQ(TextOf("OutOfPowderLargePrice"), "1500");
    // The price must stay below the coins.
    EXPECT_TRUE(CanTap("OutOfPowderSmallButton"));
    EXPECT_FALSE(CanTap("OutOfPowderMediumButton"));
    EXPECT_FALSE(CanTap("OutOfPowderLargeButton"));

    Tap({"OutOfPowderSmallButton"});
    Do("until PopUpOk 10");
    EXPECT_THAT(TextOf("PopUpMessage"), testing::HasSubstr("10 powder puffs"));
    Tap({"PopUpOk"});
    EXPECT_EQ(Stored("ProfileStats/PowderUses").get<int>(), 10);
    EXPECT_EQ(Stored("ProfileStats/Coins").get<std::int64_t>(), 350);
    EXPECT_FALSE(Shows("OutOfPowderSmallButton"));
    EXPECT_TRUE(Shows("TableChooserTitle"));
}

TEST_F(TopUps, WithTooFewCoinsForAnyBottleTheChooserOpensAlone) {
    SetBalances(249, 0);
    ChooseOnlinePlay();
    Do("until TableChooserTitle 10");
    Driver.Wait(1);
    EXPECT_FALSE(Shows("OutOfPowderSmallButton"));
}

TEST_F(TopUps, ThePowderPopupLetsThePlayerGoOnWithoutBuying) {
    SetBalances(5000, 0);
    ChooseOnlinePlay();
    Tap({"OutOfPowderContinue"});
    Driver.Wait(1);
    EXPECT_FALSE(Shows("OutOfPowderContinue"));
    EXPECT_TRUE(Shows("TableChooserTitle"));
    EXPECT_EQ(Stored("ProfileStats/Coins").get<std::int64_t>(), 5000);
}

TEST_F(TopUps, ATableBeyondTheCoinsOffersCoinPacksAndTheChooserStaysBehind) {
    SetBalances(600, 5);
    ChooseOnlinePlay();
    Do("until TableChooserTitle 10");
    EXPECT_FALSE(Shows("OutOfGoldTitle"));
    Tap({"NextTable"});
    Driver.Wait(0.5);
    Tap({"PlayTable1"});
    Do("until OutOfGoldTitle 10");
    // The dearest pack leads, and the packs that are not coins are not on sale.
    EXPECT_TRUE(Shows("OutOfGold-pelvar_coins_6"));
    EXPECT_FALSE(Shows("OutOfGold-pelvar_friends_limit"));

    // A pack bought here is paid through the test sheet and credited on the server.
    Tap({"OutOfGold-pelvar_coins_6", "PaymentPay"});
    Do("until PopUpOk 20");
    EXPECT_THAT(TextOf("PopUpMessage"), testing::HasSubstr("1200000 coins"));
    Tap({"PopUpOk"});
    EXPECT_EQ(Stored("ProfileStats/Coins").get<std::int64_t>(), 1'200'600);
    Do("key escape");
    Driver.Wait(1);
    EXPECT_FALSE(Shows("OutOfGoldTitle"));
    EXPECT_TRUE(Shows("TableChooserTitle"));
}

TEST_F(TopUps, WithCoinsForNoTableTheChooserOpensTheCoinsPopupAndBackLeavesIt) {
    SetBalances(400, 5);
    ChooseOnlinePlay();
    Do("until OutOfGoldTitle 10");
    EXPECT_EQ(TextOf("OutOfGoldAdValue"), "500");
    Do("key escape");
    Driver.Wait(1);
    EXPECT_FALSE(Shows("OutOfGoldTitle"));
    EXPECT_TRUE(Shows("TableChooserTitle"));
    // The popup's back handler went with it: the next press closes the chooser.
    Do("key escape");
    Driver.Wait(1);
    EXPECT_FALSE(Shows("TableChooserTitle"));
}

TEST_F(TopUps, EndedRentalsAreRenewedTogetherAtTheDiscountAndOfferedOnce) {
    SetBalances(10'000, 5);
    EndRentals({"Striker_Classic_2", "Puck_Classic_1"});
    Do("until Renew-Striker_Classic_2 10");
    // 2,500 at a quarter off.
    EXPECT_EQ(TextOf("RerentAllPrice"), "ONLY 1875");
    EXPECT_FALSE(Shows("RerentPrevious"));
    Tap({"RerentNext"});
    Driver.Wait(0.5);
    EXPECT_TRUE(Shows("Renew-Puck_Classic_1"));

    Tap({"RerentAllButton"});
    Driver.Wait(2);
    EXPECT_EQ(Stored("ProfileStats/Coins").get<std::int64_t>(), 8'125);
    EXPECT_FALSE(Shows("Renew-Puck_Classic_1"));
    EXPECT_FALSE(Shows("RerentAll"));
    EXPECT_TRUE(PelvarPlayer::Inventory->ContainsItem("Striker_Classic_2"));
    EXPECT_TRUE(PelvarPlayer::Inventory->ContainsItem("Puck_Classic_1"));

    Do("key escape");
    Driver.Wait(1);
    EXPECT_FALSE(Shows("RerentTitle"));
    ComeHomeAgain();
    Driver.Wait(1);
    EXPECT_FALSE(Shows("RerentTitle"));
}

TEST_F(TopUps, OneEndedRentalIsRenewedAloneOrOffersCoins) {
    SetBalances(1'000, 5);
    // An avatar has no card of its own to be renewed from.
    EndRentals({"Striker_Classic_2", "Character_Female_1"});
    Do("until Renew-Striker_Classic_2 10");
    EXPECT_FALSE(FindNode("Renew-Character_Female_1"));
    EXPECT_FALSE(Shows("RerentAll"));
    EXPECT_FALSE(Shows("RerentNext"));

    Tap({"Renew-Striker_Classic_2"});
    Do("until OutOfGoldTitle 10");
    Do("key escape");
    Driver.Wait(1);
    EXPECT_EQ(Stored("ProfileStats/Coins").get<std::int64_t>(), 1'000);

    SetBalances(2'000, 5);
    Tap({"Renew-Striker_Classic_2"});
    Do("until PopUpOk 10");
    Tap({"PopUpOk"});
    EXPECT_EQ(Stored("ProfileStats/Coins").get<std::int64_t>(), 500);
    EXPECT_FALSE(Shows("Renew-Striker_Classic_2"));
    EXPECT_TRUE(Shows("ExpiredRenewed"));
    // The popup's own back handler is the only one left to it.
    Do("key escape");
    Driver.Wait(1);
    EXPECT_FALSE(Shows("RerentTitle"));
}

TEST_F(TopUps, AnEndedRentalLeadsToTheStoreAndTheNextBackPressLeavesIt) {
    SetBalances(1'000, 5);
    EndRentals({"Striker_Classic_2"});
    Do("until ExpiredToStore 10");
    Tap({"ExpiredToStore"});
    Driver.Wait(1.5);
    EXPECT_FALSE(Shows("RerentTitle"));
    EXPECT_TRUE(Shows("CategoryTitle"));
    // The popup closed without going back, and took its back handler with it.
    Do("key escape");
    Driver.Wait(1.5);
    EXPECT_TRUE(Shows("PlayOnline"));
}

// The friends screen opens it when the limit stops a request.
TEST_F(TopUps, FriendSlotsCostThreefoldPerPackBoughtUpToTheMost) {
    SetBalances(15'001, 5);
    const auto open = [this] {
        PVL_LevelThreeParent::Instance()->ReachedFriendsLimit->Show();
        Do("until FriendsLimitCancel 10");
    };
    open();
    EXPECT_EQ(TextOf("FriendsLimitCount"), "0/35");
    // 5,000 tripled once for the fifteen places above twenty.
    EXPECT_EQ(TextOf("FriendsLimitCoinsPrice"), "15k");
    EXPECT_EQ(TextOf("FriendsLimitCoinsAmount"), "+15");
    EXPECT_TRUE(CanTap("FriendsLimitCoinsButton"));
    // As the store writes every price it charges.
    EXPECT_EQ(TextOf("FriendsLimitMoneyPrice"), "USD 0.99");

    Tap({"FriendsLimitCoinsButton"});
    Do("until PopUpOk 10");
    EXPECT_THAT(TextOf("PopUpMessage"), testing::HasSubstr("15 friend slots"));
    Tap({"PopUpOk"});
    EXPECT_EQ(Stored("ProfileStats/Coins").get<std::int64_t>(), 1);
    EXPECT_EQ(Stored("ProfileStats/FriendsLimit").get<int>(), 50);

    SetBalances(1'000'000, 5);
    open();
    EXPECT_FALSE(Shows("FriendsLimitCoinsButton"));
    EXPECT_TRUE(Shows("FriendsLimitReached"));
    Tap({"FriendsLimitCancel"});
    Driver.Wait(1);
    EXPECT_FALSE(Shows("FriendsLimitCancel"));
}

}  // namespace
}  // namespace Pelvar
