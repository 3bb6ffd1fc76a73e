/*
 * Buys packs in the sandbox shop over HTTP and has the server credit them. The path is always in
 * two steps: `PayInSandbox` gives a transaction, or the refusal's number as text, and `Credit`
 * hands that transaction in for the goods. Most checks read the player's stats before and after,
 * because a replayed credit answers 200 as well and only the balance shows whether it paid twice.
 * The last test does the same against the real program, which is killed between the two steps.
 */
#include <gmock/gmock.h>

#include "protocol/Payments.h"
#include "protocol/Refusals.h"
#include "server/Program.h"
#include "server/ServerTest.h"
#include "server/accounts/Bans.h"
#include "server/players/Player.h"

namespace {

namespace refusals = protocol::refusals;
using protocol::FormFields;
using testing::ElementsAre;
using testing::HasSubstr;

class Payments : public ServerTest {
protected:
    // `purchaseInfo` is JSON packed into one form field, with the transaction inside it.
    static FormFields Payment(const std::string& product, const std::string& transaction) {
        return {{"productId", product},
                {"purchaseInfo", base::JsonValue().Set("TransactionId", transaction).Dump()}};
    }
    // The product's id picks the call: "pelvar_offer_starter" goes to `OfferPurchase`,
    // "pelvar_coins_3" to `IAPurchase`. `more` adds fields such as an offer's `segmentId` or the
    // `otherId` of a gift's receiver.
    int Credit(const TestPlayer& player, const std::string& product, const std::string& transaction,
               FormFields more = {}) const {
        FormFields fields = Payment(product, transaction);
        fields.insert(fields.end(), more.begin(), more.end());
        const bool isOffer = product.find("_offer_") != std::string::npos;
        return Call(player, isOffer ? "OfferPurchase" : "IAPurchase", fields).Status;
    }

    TestPlayer Me = NewPlayer();
};

TEST_F(Payments, TheSandboxSellsTheWholeCatalogueToSignedInPlayers) {
    const auto sold =
        base::FromJson<protocol::SandboxCatalogue>(Send("GET", "/sandbox/products").Body).value();
    // An unknown id gives an empty product, so a missing pack fails its expectation instead of
    // dereferencing the end.
    const auto find = [&](const std::string& id) {
        const auto found = std::ranges::find(sold.Products, id, &protocol::SandboxProduct::ProductId);
        return found == sold.Products.end() ? protocol::SandboxProduct{} : *found;
    };
    EXPECT_DOUBLE_EQ(find("pelvar_coins_1").Price, 0.99);
    EXPECT_EQ(find("pelvar_coins_1").Currency, "USD");
    EXPECT_DOUBLE_EQ(find("pelvar_vip_90").Price, 14.99);
    EXPECT_DOUBLE_EQ(find("pelvar_offer_starter").Price, 1.99);
    EXPECT_EQ(find("pelvar_change_name").ProductId, "pelvar_change_name") << "an inactive pack is still sold";

    EXPECT_EQ(Post("/sandbox/pay", {{"token", "forged"}, {"productId", "pelvar_coins_1"}}).Status, 401);
    EXPECT_EQ(PayInSandbox(Me, "invented"), "216");
    EXPECT_EQ(Send("GET", "/sandbox/pay").Status, 405);
    const std::string first = PayInSandbox(Me, "pelvar_coins_1");
    // The length also tells a transaction from a refusal, whose number is far shorter.
    EXPECT_EQ(first.size(), 32u);
    EXPECT_NE(PayInSandbox(Me, "pelvar_coins_1"), first);
}

TEST_F(Payments, EachTransactionIsCreditedOnceToItsPayerWithItsProduct) {
    const TestPlayer friendOfMine = NewPlayer("Friend");
    // What each pack must add to its payer, with the extra fields that its call takes.
    const struct {
        std::string Product;
        FormFields More;
        std::int64_t Coins;
        int VipDays;
    } packs[] = {
        {"pelvar_coins_3", {}, 69'000, 0},
        {"pelvar_vip_7", {}, 0, 7},
        {"pelvar_offer_starter", {{"segmentId", "default_spring_sale"}}, 50'000, 3},
    };
    for (const auto& pack : packs) {
        SCOPED_TRACE(pack.Product);
        // Read anew in each round, since the gains of the earlier packs stay with the player.
        const auto before = StatsOf(Me);
        const std::string paid = PayInSandbox(Me, pack.Product);
        // The two wrong claims come before the right one, which must still succeed: a refusal does
        // not use the payment up.
        EXPECT_EQ(Credit(friendOfMine, pack.Product, paid, pack.More), 218) << "another player's payment";
        EXPECT_EQ(Credit(Me, "pelvar_coins_6", paid), 218) << "another product";
        EXPECT_EQ(Credit(Me, pack.Product, paid, pack.More), 200);
        EXPECT_EQ(Credit(Me, pack.Product, paid, pack.More), 200) << "a replay answers as the first";
        const auto after = StatsOf(Me);
        EXPECT_EQ(after.Coins - before.Coins, pack.Coins);
        // VIP time is added to whatever is still running. If none is, "pelvar_vip_7" ends at now +
        // 7 days, and the starter offer then adds its 3 to that end, for now + 10.
        EXPECT_EQ(after.VIPUntil, pack.VipDays ? std::max(before.VIPUntil, Store.Now()).AddDays(pack.VipDays)
                                               : before.VIPUntil);
    }
    // The offer is remembered by its segment without the "default_" in front, not by its product.
    EXPECT_THAT(StatsOf(Me).BoughtOffers, ElementsAre("spring_sale"));
    EXPECT_EQ(StatsOf(friendOfMine).Coins, StartingCoins);

    const auto before = StatsOf(Me);
    // 217 is for a transaction that nobody paid; a real one with the wrong payer or product gave
    // 218 above.
    EXPECT_EQ(Credit(Me, "pelvar_coins_1", "a-made-up-transaction"), 217);
    EXPECT_EQ(Credit(Me, "pelvar_change_name", PayInSandbox(Me, "pelvar_change_name")), 200);
    EXPECT_EQ(Credit(Me, "pelvar_friends_limit", PayInSandbox(Me, "pelvar_friends_limit")), 200);
    EXPECT_EQ(StatsOf(Me).Coins, before.Coins);
    EXPECT_EQ(StatsOf(Me).DisplayNameChanges, before.DisplayNameChanges + 1);
    EXPECT_EQ(StatsOf(Me).FriendsLimit, before.FriendsLimit + 15);

    // The payment names no receiver; `otherId` at the credit makes it a gift, so the payer's own
    // coins stay as they were.
    const std::string gift = PayInSandbox(Me, "pelvar_coins_1");
    EXPECT_EQ(Credit(Me, "pelvar_coins_1", gift, {{"otherId", friendOfMine.Id}}), 200);
    EXPECT_EQ(StatsOf(friendOfMine).ReceivedGifts.size(), 1u) << "granted when claimed";
    EXPECT_EQ(StatsOf(Me).Coins, before.Coins);
}

TEST_F(Payments, AGiftForABannedOrDeletedPlayerIsRefusedBeforeItIsPaidForAndCreditedToNobody) {
    const TestPlayer banned = NewPlayer("Banned"), deleted = NewPlayer("Deleted"), friendOfMine = NewPlayer();
    Store.Transact([&] { server::Bans(Store).Add(server::Bans::Kind::Player, banned.Id, std::nullopt, ""); });
    ASSERT_EQ(Call(deleted, "DeleteProfile", {}, "a-key").Status, 200);
    for (const TestPlayer* receiver : {&banned, &deleted}) {
        SCOPED_TRACE(receiver == &banned ? "banned" : "deleted");
        for (const char* pack : {"pelvar_coins_1", "pelvar_vip_7"}) {
            SCOPED_TRACE(pack);
            // Refused at the till, so no transaction exists that would have to be credited later.
            EXPECT_EQ(PayInSandbox(Me, pack, receiver->Id),
                      std::to_string(refusals::Sandbox::ReceiverUnavailable));
            // A payment made without naming him, as a modified game may, is not credited to him either.
            const std::string paid = PayInSandbox(Me, pack);
            const auto before = StatsOf(Me);
            EXPECT_EQ(Credit(Me, pack, paid, {{"otherId", receiver->Id}}),
                      refusals::Payments::ReceiverUnavailable);
            EXPECT_EQ(StatsOf(Me).Coins, before.Coins);
            // The same transaction without `otherId` goes to the payer, which shows that the
            // refusal left it unspent.
            EXPECT_EQ(Credit(Me, pack, paid), 200) << "the payment is still the payer's";
            const auto after = StatsOf(Me);
            // Either will do, because the coin pack raises only the coins and the VIP pack only
            // the VIP time.
            EXPECT_TRUE(after.Coins > before.Coins || after.VIPUntil > before.VIPUntil);
        }
    }
    // An id that belongs to no player is refused with the same number.
    EXPECT_EQ(PayInSandbox(Me, "pelvar_coins_1", "nobody"),
              std::to_string(refusals::Sandbox::ReceiverUnavailable));
    EXPECT_THAT(StatsOf(banned).ReceivedGifts, testing::IsEmpty());

    // The counterpart: a receiver in good standing may be named at both steps.
    const std::string gift = PayInSandbox(Me, "pelvar_coins_1", friendOfMine.Id);
    EXPECT_EQ(Credit(Me, "pelvar_coins_1", gift, {{"otherId", friendOfMine.Id}}), 200);
    EXPECT_THAT(StatsOf(friendOfMine).ReceivedGifts, testing::SizeIs(1));
}

TEST_F(Payments, AOneTimeOfferIsSoldOnceToEachPlayer) {
    const std::string welcome = "pelvar_offer_welcome", starter = "pelvar_offer_starter";
    const FormFields once{{"segmentId", "default_welcome"}}, repeatable{{"segmentId", "default_starter"}};
    const std::string first = PayInSandbox(Me, welcome);
    // Paid before the first is credited, when the shop has no reason yet to refuse. The check at
    // the till cannot catch this one, so the credit has to.
    const std::string paidMeanwhile = PayInSandbox(Me, welcome);
    EXPECT_EQ(Credit(Me, welcome, first, once), 200);
    EXPECT_EQ(Credit(Me, welcome, first, once), 200) << "a replay answers as the first";
    EXPECT_EQ(PayInSandbox(Me, welcome), std::to_string(protocol::refusals::Sandbox::AlreadyBought))
        << "refused before it is paid";
    EXPECT_EQ(Credit(Me, welcome, paidMeanwhile, once), protocol::refusals::Payments::AlreadyBought);
    // One grant in all, from two payments and three attempts to credit them.
    EXPECT_EQ(StatsOf(Me).Coins - StartingCoins, 150'000);
    EXPECT_EQ(StatsOf(Me).VIPUntil, Store.Now().AddDays(7));

    for (int time = 0; time < 2; ++time)
        EXPECT_EQ(Credit(Me, starter, PayInSandbox(Me, starter), repeatable), 200) << "an offer with an end";
    // Buying the starter offer twice still lists it once.
    EXPECT_THAT(StatsOf(Me).BoughtOffers, ElementsAre("welcome", "starter"));
    const TestPlayer other = NewPlayer("Other");
    // The limit is counted for each player, so the first one's purchase does not stop another.
    EXPECT_EQ(Credit(other, welcome, PayInSandbox(other, welcome), once), 200);
}

TEST_F(Payments, WithoutTheSandboxNothingIsSoldAndNothingCredited) {
    const std::string paid = PayInSandbox(Me, "pelvar_coins_1");
    Settings.Sandbox = false;
    // The changed setting takes effect with the new server.
    Restart();
    EXPECT_EQ(Send("GET", "/sandbox/products").Status, 404);
    EXPECT_EQ(PayInSandbox(Me, "pelvar_coins_1"), "404");
    // Paid while the sandbox was open, yet answered like an unknown transaction now that it is
    // closed.
    EXPECT_EQ(Credit(Me, "pelvar_coins_1", paid), 217);
    EXPECT_EQ(StatsOf(Me).Coins, StartingCoins);
}

TEST_F(Payments, ADataFolderOfTheFirstVersionTakesPayments) {
    // The server goes before its schema is changed under it. The restart then meets version 1
    // without the payments table, and the purchase below works only if that table is back.
    Server.reset();
    Store.Sql.ExecuteScript("DROP TABLE sandbox_payments");
    Store.Sql.SetSchemaVersion(1);
    Restart();
    EXPECT_EQ(Credit(Me, "pelvar_coins_1", PayInSandbox(Me, "pelvar_coins_1")), 200);
}

using PaymentProgram = Program;

TEST_F(PaymentProgram, AServerKilledBetweenPaymentAndCreditCreditsOnceAfterwards) {
    // Optional, so that the test can kill the server and start another on the same data.
    std::optional<Serving> serving;
    serving.emplace(*this, "--sandbox");
    // Only now, since starting the server is what sets the `Url` that the calls go to.
    const TestPlayer me = NewPlayer();
    const std::string paid = PayInSandbox(me, "pelvar_coins_2");
    // Killed without a shutdown, so the payment counts afterwards only if it was stored before its
    // answer was sent.
    serving.reset();
    serving.emplace(*this, "--sandbox");

    const FormFields payment{{"productId", "pelvar_coins_2"},
                             {"purchaseInfo", base::JsonValue().Set("TransactionId", paid).Dump()}};
    EXPECT_EQ(Call(me, "IAPurchase", payment).Status, 200);
    EXPECT_EQ(Call(me, "IAPurchase", payment).Status, 200);
    EXPECT_EQ(StatsOf(me).Coins, StartingCoins + 35'000);
    // A `Reply` matches as its status and body, here the exit code and the output.
    EXPECT_THAT(Run("audit"), testing::FieldsAre(0, HasSubstr("agree")));
}

}  // namespace
