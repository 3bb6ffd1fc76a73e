/*
 * Buys packs, VIP days, offers and a name change through the test payment sheet, and follows each
 * payment from the device to the server's credit. A payment is first written to unfinished.json on
 * the device and leaves it once the server has credited or refused it; HoldsAPayment looks at that
 * file to tell the two stages apart. Most tests share the Purchases fixture, whose TearDown audits
 * the server's books. The restart test runs the game in two processes over one data folder, to
 * show that a payment outlives the process that made it.
 */
#include <gmock/gmock.h>

#include "base/Files.h"
#include "engine/device/Device.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/Encryption.h"
#include "game/foundation/GameStatics.h"
#include "game/home/HomeTest.h"
#include "game/store/purchase/Purchaser.h"
#include "game/store/vip/PVL_VIPPopup.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/text/Translation.h"
#include "server/accounts/Bans.h"
#include "server/operator/Operator.h"
#include "server/players/Player.h"

namespace Pelvar {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

std::filesystem::path UnfinishedFile() {
    return Device::DataFolder() / "purchases" / "unfinished.json";
}

/// The transactions that the device still holds for the server.
std::string Unfinished() {
    // A file that does not exist yet reads as empty text, which HoldsAPayment takes as no payment.
    return base::ReadFile(UnfinishedFile()).value_or("");
}

bool HoldsAPayment() {
    // Matches the raw text, so it relies on JSON written without spaces. A transaction with an id
    // must be there, and the list must not be empty.
    return Unfinished().find("TransactionId\":\"") != std::string::npos &&
           Unfinished().find("\"Transactions\":[]") == std::string::npos;
}

class Purchases : public HomeTest {
protected:
    /// As a pack page does, and then the player answers the sheet.
    void Buy(const std::string& productId, const std::string& answer) {
        Purchaser::Instance()->BuyProductID(productId);
        Tap({answer});
    }

    /// Pays, and stops in the frame in which the payment has arrived, before the server is asked to credit
    /// it.
    void PayButStop(const std::string& productId) {
        Purchaser::Instance()->BuyProductID(productId);
        Do("until PaymentPay 20");
        Do("tap PaymentPay");
        // WaitUntil returns as soon as the file holds the payment, which leaves the caller free to
        // stop the server or change its data before the credit. A fatal assertion needs a function
        // that returns void, so this helper reports no result.
        ASSERT_TRUE(Driver.WaitUntil(HoldsAPayment, 20));
    }

    /// The popup's title and message, which it then closes.
    std::string Message() {
        Do("until PopUpOk 20");
        const std::string text = TextOf("PopUpTitle") + " | " + TextOf("PopUpMessage");
        Tap({"PopUpOk"});
        return text;
    }

    std::int64_t Coins() { return Stored("ProfileStats/Coins").get<std::int64_t>(); }

    // Runs the server's own audit over its store; an empty list means that the audit found nothing
    // that disagrees.
    std::vector<std::string> AuditDifferences() const {
        std::vector<std::string> differences;
        Operate([&](server::Store& store) { differences = server::Operator::Audit(store).Differences; });
        return differences;
    }

    /// The store opens it for what only members may have.
    void OpenVipPopup() {
        PVL_LevelThreeParent::Instance()->VIPPopup->Show();
        Do("until VIPPackBuy 20");
    }

    // Runs after each test of this fixture, so even a test about a cancelled or refused purchase
    // fails if the audit finds a difference or a lock on the back key was not released.
    void TearDown() override {
        EXPECT_THAT(AuditDifferences(), IsEmpty());
        EXPECT_EQ(BackManager::CanBackLocker(), 0) << "the back key is still locked";
    }
};

TEST_F(Purchases, ACoinPackIsCancelledDeclinedAndPaidThroughTheTestSheet) {
    Buy("pelvar_coins_1", "PaymentCancel");
    EXPECT_EQ(Message(), "Purchase cancelled | Nothing has been charged.");
    Buy("pelvar_coins_1", "PaymentDecline");
    EXPECT_THAT(Message(), HasSubstr("Payment declined"));
    // Neither the cancelled nor the declined payment has touched the starting 3000 coins.
    EXPECT_EQ(Coins(), 3000);

    Purchaser::Instance()->BuyProductID("pelvar_coins_1");
    Do("until PaymentPay 20");
    EXPECT_EQ(TextOf("PaymentProduct"), "10,000 coins");
    EXPECT_EQ(TextOf("PaymentPrice"), "USD 0.99");
    Tap({"PaymentPay"});
    EXPECT_EQ(Message(), "Purchase complete | You have successfully purchased 10000 coins");
    EXPECT_EQ(Coins(), 13'000);
    // The server's balance and the player's local copy must agree, without a reload.
    EXPECT_EQ(PelvarPlayer::LocalStats().Coins, 13'000);
    EXPECT_FALSE(HoldsAPayment());
}

TEST_F(Purchases, AnUnfinishedPurchaseLeavesNothingToTheNextOne) {
    // A gift that the player cancels, after a VIP pack that they cancel.
    OpenVipPopup();
    Tap({"VIPPackBuy", "PaymentCancel"});
    Message();
    Tap({"VIPPopupClose"});
    bool giftCallbackRan = false;
    Purchaser& purchaser = *Purchaser::Instance();
    // Sets up a gift by hand: the recipient and the callback are state of the shared Purchaser, so
    // they would carry over to the next purchase if the cancel did not clear them.
    purchaser.OtherPlayerId = "bot001";
    purchaser.SuccessfulPurchaseCallback = [&] { giftCallbackRan = true; };
    Buy("pelvar_coins_1", "PaymentCancel");
    Message();

    // Bought with no recipient set. Had the gift's state survived, bot001 would get the coins or
    // the callback would run in place of the popup.
    Buy("pelvar_coins_1", "PaymentPay");
    EXPECT_THAT(Message(), HasSubstr("10000 coins")) << "the buyer's own pack shows its popup";
    // Long enough for a reveal left over from the cancelled VIP pack to appear, if there were one.
    Driver.Wait(7);
    EXPECT_FALSE(Shows("VIPRevealContinue"));
    EXPECT_FALSE(giftCallbackRan);
    EXPECT_EQ(Coins(), 13'000);
    EXPECT_TRUE(purchaser.OtherPlayerId.empty() && purchaser.selectedProductID.empty());
}

TEST_F(Purchases, TheVIPPopupSellsDaysAndRevealsTheFrameToANewMemberOnly) {
    OpenVipPopup();
    EXPECT_FALSE(Shows("VIPPopupUnavailable"));
    EXPECT_EQ(TextOf("VIPPackPrice"), "USD 14.99");
    EXPECT_EQ(TextOf("VIPPackDays"), "90 Days");
    EXPECT_EQ(TextOf("VIPPackDiscountValue"), "40<size=25>%</size>");
    Tap({"VIPPackBuy"});
    Do("until PaymentPay 20");
    EXPECT_EQ(TextOf("PaymentProduct"), "VIP for 3 Months");
    Tap({"PaymentPay"});
    EXPECT_EQ(Message(), "Purchase complete | You have successfully purchased 3 Months of vip");
    Do("until VIPRevealContinue 20");
    EXPECT_EQ(BackManager::CanBackLocker(), 0);
    Tap({"VIPRevealContinue"});
    EXPECT_TRUE(PelvarPlayer::LocalStats().IsVIP());
    // Kept from before the second purchase, which must extend this date and not start again from
    // today.
    const JDateTime until = PelvarPlayer::LocalStats().VIPUntil;

    // The VIP popup is still open under the reveal, so the pack can be bought again directly.
    Tap({"VIPPackBuy", "PaymentPay"});
    Message();
    Driver.Wait(7);
    EXPECT_FALSE(Shows("VIPRevealContinue")) << "a VIP player sees no reveal";
    // The second pack's 90 days are added to the end of the first, so none of the paid time is
    // lost.
    EXPECT_EQ(PelvarPlayer::LocalStats().VIPUntil, until.AddDays(90));
}

TEST_F(Purchases, TheVIPPopupSaysSoWhenTheStoreSellsNoPack) {
    // Emptied before the popup opens, so that it finds no pack to offer.
    GameStatics::Instance()->AvailableIaps.clear();
    PVL_LevelThreeParent::Instance()->VIPPopup->Show();
    Do("until VIPPopupUnavailable 20");
    EXPECT_FALSE(Shows("VIPPackBuy"));
    EXPECT_EQ(TextOf("VIPPopupUnavailable"), "VIP cannot be bought right now. Please try again later.");
    Tap({"VIPPopupClose"});
    Driver.Wait(1);
    EXPECT_FALSE(Shows("VIPPopupUnavailable"));
}

TEST_F(Purchases, AnOfferCreditsItsSegmentsCoinsAndDays) {
    // The segment stands before the first underscore and the offer's id after it. The id here has
    // an underscore of its own: "default_spring_sale" must give "default" and "spring_sale", as
    // the stored BoughtOffers entry confirms.
    Purchaser::Instance()->OtherIds = "default_spring_sale";
    Buy("pelvar_offer_starter", "PaymentPay");
    EXPECT_EQ(Message(), "Purchase complete | You have successfully purchased 50000 coins");
    // 3000 to start with plus the 50,000 of the default segment; the VIP days come with it
    // although the message names only the coins.
    EXPECT_EQ(Coins(), 53'000);
    EXPECT_EQ(Stored("ProfileStats/BoughtOffers/0"), "spring_sale");
    EXPECT_TRUE(PelvarPlayer::LocalStats().IsVIP());
}

TEST_F(Purchases, ACreditWithoutAnAnswerStaysWithTheDeviceAndARefusalEndsIt) {
    PayButStop("pelvar_coins_2");
    // The payment is made but not credited, and now nobody can answer. The player sees an error,
    // yet the device must keep the transaction, since it is the proof of what was paid.
    StopServer();
    EXPECT_THAT(Message(), HasSubstr("Something went wrong"));
    EXPECT_TRUE(HoldsAPayment());
    StartServer();
    Driver.Wait(40);

    // The pack is not sold again before its payment is credited; that one is offered anew.
    Purchaser::Instance()->BuyProductID("pelvar_coins_2");
    EXPECT_THAT(Message(), HasSubstr("35000 coins"));
    // One pack's worth, 3000 + 35,000: this call delivered the payment that was held, and no
    // payment sheet was answered for it.
    EXPECT_EQ(Coins(), 38'000);
    EXPECT_FALSE(HoldsAPayment());

    PayButStop("pelvar_coins_1");
    // Removes the server's record of the payment, so that the credit is refused. Unlike silence, a
    // refusal is an answer, and the device lets the transaction go.
    Operate([](server::Store& store) { store.Sql.Execute("DELETE FROM sandbox_payments"); });
    EXPECT_THAT(Message(), HasSubstr("Something went wrong")) << "a refusal is shown";
    EXPECT_FALSE(HoldsAPayment()) << "and ends the purchase";
    EXPECT_EQ(Coins(), 38'000);
}

TEST_F(Purchases, APackForABannedPlayerIsRefusedBeforeItIsPaidFor) {
    // The ban is placed before the sheet opens, and the purchase must stop at it even though the
    // player taps to pay.
    Operate([](server::Store& store) {
        server::Bans(store).Add(server::Bans::Kind::Player, "bot003", std::nullopt, "");
    });
    Purchaser::Instance()->OtherPlayerId = "bot003";
    Purchaser::Instance()->BuyProductID("pelvar_coins_1");
    Tap({"PaymentPay"});
    Do("until FailureBanner 20");
    EXPECT_EQ(Find<Label>("FailureBanner/Text").Text(), "This player can not be given gifts.");
    EXPECT_FALSE(HoldsAPayment());
    // Both start at values that the checks below reject, so the test cannot pass if the query was
    // never run.
    std::int64_t payments = -1;
    std::size_t gifts = 1;
    Operate([&](server::Store& store) {
        payments = store.Sql.QueryInteger("SELECT COUNT(*) FROM sandbox_payments").value_or(-1);
        gifts = server::Player(store, "bot003").Stats.ReceivedGifts.size();
    });
    EXPECT_EQ(payments, 0) << "nothing was paid";
    EXPECT_EQ(gifts, 0u);
    EXPECT_EQ(Coins(), 3000);
}

TEST_F(Purchases, ANameBoughtAfterTheFreeChangesIsTaken) {
    const std::string me = PelvarPlayer::UserId();
    Operate([&](server::Store& store) {
        server::Player player(store, me);
        player.Stats.DisplayNameChanges = 0;
        player.Save();
    });
    // The store was changed behind the game's back, so the local copy is set to match; the profile
    // page would otherwise still offer a free change.
    PelvarPlayer::LocalStats().DisplayNameChanges = 0;
    Tap({"ProfileTab", "ChangeNameButton"});
    Do("until PopUpOk 20");
    EXPECT_THAT(TextOf("PopUpMessage"), HasSubstr("buy another"));
    Tap({"PopUpOk"});
    Fill("SingleLineInput", "Asha");
    // The name is entered first and paid for afterwards, so it has to be kept through the payment
    // and applied once that is complete.
    Tap({"PopUpAccept", "PaymentPay"});
    EXPECT_THAT(Message(), HasSubstr("change your name"));
    Driver.Wait(2);
    EXPECT_EQ(StoredProfile("DisplayName"), "Asha");
    EXPECT_EQ(TextOf("ProfileName"), "Asha");
    // The change that was bought is used up by this name, and none is left over.
    EXPECT_EQ(Stored("ProfileStats/DisplayNameChanges"), 0);
}

using PurchaseTotal = GameTest;

TEST_F(PurchaseTotal, EachMilestoneIsLoggedOnceAndInOrder) {
    // Amounts add up across calls: 12 passes the milestone of 10 only, and the 40 below brings the
    // total to 52, which passes 25 and 50 but not 100.
    Purchaser::LogPurchasedEvent(12);
    EXPECT_TRUE(Prefs::HasKey("Purchased_Event_10"));
    EXPECT_FALSE(Prefs::HasKey("Purchased_Event_25"));
    // A mark that logging would overwrite with 1, so a 7 that is still there proves that the
    // milestone was not logged twice.
    Prefs::SetInt("Purchased_Event_10", 7);
    Purchaser::LogPurchasedEvent(40);
    EXPECT_EQ(Prefs::GetInt("Purchased_Event_10"), 7) << "logged again";
    EXPECT_EQ(Prefs::GetInt("Purchased_Event_25"), 1);
    EXPECT_EQ(Prefs::GetInt("Purchased_Event_50"), 1);
    EXPECT_FALSE(Prefs::HasKey("Purchased_Event_100"));
    EXPECT_EQ(Encryption::Decrypt(Prefs::GetString("PurchasedAmount")), "52");
}

/// Pays for a pack and ends the process at once, before the server has credited it.
[[noreturn]] void PayAndDie(const std::filesystem::path& folder) {
    // Runs in a child process and reports through its exit code: 0 when the payment is on file, 2
    // when a line of the script failed, 3 when the payment did not arrive in time.
    driver::Driver driver({.Game = {.DataFolder = folder}});
    Log::SetPrintLevel(LogLevel::Error);
    driver.StartGame();
    driver.RunScript(base::AssetPath("../tests/flows/home.drive"));
    Purchaser::Instance()->BuyProductID("pelvar_coins_2");
    for (const char* line : {"until PaymentPay 20", "tap PaymentPay"}) {
        if (driver.Run(line)["ok"] != true) std::_Exit(2);
    }
    // _Exit runs no destructors or exit handlers, so nothing is tidied up or sent on the way out,
    // as when a process is killed.
    std::_Exit(driver.WaitUntil(HoldsAPayment, 20) ? 0 : 3);
}

TEST(PurchaseRestart, APaymentCutOffBeforeItsCreditIsCreditedOnceAtTheNextStart) {
    // The one thing that both runs share. It is declared before the driver so that it is removed
    // only after the driver has gone.
    const base::TemporaryFolder folder;
    // The game's state is process-wide, so the first run has a process of its own. Its server goes with it.
    EXPECT_EXIT(PayAndDie(folder.Path()), testing::ExitedWithCode(0), "");

    driver::Driver driver({.Game = {.DataFolder = folder.Path()}});
    Log::SetPrintLevel(LogLevel::Error);
    driver.StartGame();
    // The last line waits for a popup although nothing is bought in this run: the payment left on
    // file is credited once the player has signed in.
    for (const char* line :
         {"until GuestLogin 20", "tap GuestLogin", "until MenuButton 20", "until PopUpOk 20"})
        ASSERT_EQ(driver.Run(line)["ok"], true) << line;
    driver.Run("tap PopUpOk");
    driver.Wait(1);
    EXPECT_EQ(PelvarPlayer::LocalStats().Coins, 3000 + 35'000);
    EXPECT_FALSE(HoldsAPayment());

    // The same transaction again grants nothing.
    server::Store store({.DataFolder = folder.Path() / "server"});
    std::string transaction;
    store.Transact([&] {
        auto row = store.Sql.Query("SELECT receipt FROM purchases");
        if (row.Step()) transaction = row.Text(0);
    });
    ASSERT_FALSE(transaction.empty());
    bool answered = false;
    // Sends the credited transaction a second time, past the Purchaser. The callback only notes
    // that an answer came, since the balance is what decides.
    PelvarCloudMethods::IAPurchase("pelvar_coins_2", "",
                                   {.ProductId = "pelvar_coins_2", .TransactionId = transaction},
                                   [&](auto, auto) { answered = true; }, {});
    driver.WaitUntil([&] { return answered; }, 20);
    driver.Wait(1);
    EXPECT_TRUE(answered);
    // A second credit would make this 73,000.
    EXPECT_EQ(PelvarPlayer::LocalStats().Coins, 3000 + 35'000);
    EXPECT_THAT(server::Operator::Audit(store).Differences, IsEmpty());
}

}  // namespace
}  // namespace Pelvar
