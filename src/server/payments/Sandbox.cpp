/*
 * Serves the two actions of a simulated payment provider: a list of products, and a payment that
 * stores a row in `sandbox_payments` and answers with its random transaction id. The row ties the
 * id to one user and one product, and `RequireIssued` later compares a purchase with it. The list
 * and the payment take their products from the same function, so a product that is not listed
 * cannot be paid for.
 */
#include "server/payments/Sandbox.h"

#include "protocol/Payments.h"
#include "protocol/Refusals.h"
#include "protocol/functions/Token.h"
#include "records/Prices.h"
#include "server/accounts/Bans.h"
#include "server/accounts/Secrets.h"
#include "server/accounts/Sessions.h"
#include "server/functions/Call.h"
#include "server/net/Form.h"
#include "server/payments/OneTimeOffers.h"
#include "server/players/Player.h"

namespace server {
namespace {

constexpr std::size_t TransactionIdLength = 32;

/// Every pack and offer, active or not: some are bought by name, and none is refused to one who has paid.
protocol::SandboxCatalogue Sold(const Catalogue& data) {
    // A product id appears once for each pack or offer that carries it, as duplicates are not
    // merged. `Pay` only asks whether an id is present, so this makes no difference to it.
    protocol::SandboxCatalogue sold;
    const auto add = [&](const std::string& productId, float price) {
        sold.Products.push_back(
            {productId, Pelvar::ChargedDollars(price), std::string(Pelvar::ChargedCurrency)});
    };
    for (const auto& pack : data.InAppPurchases) add(pack.ProductId, pack.Price);
    for (const auto& pack : data.VIPPurchases) add(pack.ProductId, pack.Price);
    for (const auto& offer : data.Offers) add(offer.ProductId, static_cast<float>(offer.Price));
    return sold;
}

}  // namespace

HttpResponse Sandbox::Handle(std::string_view action, const HttpRequest& request) {
    // Tested before the action, so that without the sandbox a known action and an unknown one get
    // the same answer.
    if (!_store.Settings.Sandbox) throw Refusal(status::NotFound, "There is nothing at this address.");
    if (action == protocol::SandboxProductsAction) {
        request.RequireMethod("GET");
        return Products();
    }
    if (action == protocol::SandboxPayAction) {
        request.RequireMethod("POST");
        return Pay(request);
    }
    throw Refusal(status::NotFound, "There is no such action.");
}

HttpResponse Sandbox::Products() {
    protocol::SandboxCatalogue sold;
    _store.Transact([&] { sold = Sold(_store.GameData()); });
    return HttpResponse::Json(sold);
}

HttpResponse Sandbox::Pay(const HttpRequest& request) {
    const Form form(request);
    // Made outside the transaction because the answer is built from it afterwards. When a check
    // inside throws, the id never reaches the player.
    protocol::SandboxPayment payment{RandomText(TransactionIdLength)};
    _store.Transact([&] {
        const std::string userId =
            Sessions(_store).RequireUser(Sessions::Kind::Token, form.Text(protocol::functions::Token));
        // The ban can only be looked up once the session has told who the user is.
        Bans(_store).RefuseIfBanned(userId);
        const std::string& productId = form.Text(protocol::sandbox_pay::ProductId);
        const auto sold = Sold(_store.GameData()).Products;
        if (std::ranges::find(sold, productId, &protocol::SandboxProduct::ProductId) == sold.end())
            throw Refusal(protocol::refusals::Sandbox::UnknownProduct, "There is no such product.");
        // Refused before the player pays, since the purchase would be refused after.
        if (OneTimeOffers(_store).AllBought(productId, Player(_store, userId).Stats.BoughtOffers))
            throw Refusal(protocol::refusals::Sandbox::AlreadyBought, "The player has bought this offer.");
        // A gift for nobody would be refused once paid for.
        const std::string& receiverId = form.OptionalId(protocol::sandbox_pay::ReceiverId);
        // No receiver means that the player buys for himself, and naming himself is let through as
        // well, so `CanReceive` is asked only about somebody else.
        if (!receiverId.empty() && receiverId != userId && !Call::CanReceive(_store, receiverId))
            throw Refusal(protocol::refusals::Sandbox::ReceiverUnavailable,
                          "This player can be given nothing.");
        // Comes after all the checks, so that a refused payment leaves no row that `RequireIssued`
        // would accept.
        _store.Sql.Execute("INSERT INTO sandbox_payments VALUES (:id, :user, :product, :now)",
                           {{":id", payment.TransactionId},
                            {":user", userId},
                            {":product", productId},
                            {":now", _store.Now().value}});
    });
    return HttpResponse::Json(payment);
}

// Tells two failures apart: an id without a row was not issued here, while an id whose row names
// another user or product belongs to a different purchase. Both columns must match, so a player
// cannot use his own payment for another product.
void Sandbox::RequireIssued(Store& store, const std::string& transactionId, const std::string& userId,
                            const std::string& productId) {
    auto issued = store.Sql.Query("SELECT user, product FROM sandbox_payments WHERE transaction_id = :id",
                                  {{":id", transactionId}});
    if (!issued.Step())
        throw Refusal(protocol::refusals::Payments::NotVerified, "The sandbox issued no such transaction.");
    if (issued.Text(0) != userId || issued.Text(1) != productId)
        throw Refusal(protocol::refusals::Payments::ReceiptUsed, "This payment was for another purchase.");
}

}  // namespace server
