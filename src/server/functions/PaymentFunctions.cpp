#include "base/Utf8.h"
#include "protocol/Refusals.h"
#include "protocol/functions/Store.h"
#include "records/FindBy.h"
#include "server/functions/Function.h"
#include "server/payments/OneTimeOffers.h"
#include "server/payments/Sandbox.h"
#include "server/players/Gifts.h"

namespace server {
namespace {

using Pelvar::GiftInfo;
using Pelvar::PurchaseBase;

namespace fn = protocol::functions;
namespace refusals = protocol::refusals;

constexpr std::size_t LongestReceipt = 256;

/// Records the payment, which must be one that the sandbox issued to this player for this product. False for
/// a repeat of one that has been granted, which is answered like the first and grants nothing.
bool TakeReceipt(Call& call) {
    if (!call.Store.Settings.Sandbox)
        throw Refusal(refusals::Payments::NotVerified, "This server takes no test payments.");
    const auto info = base::JsonValue::Parse(call.Form.Text(fn::Purchase::PurchaseInfo));
    const auto receipt = info ? info->Get<std::string>("TransactionId") : "";
    if (receipt.empty() || receipt.size() > LongestReceipt) {
        throw Refusal(status::BadRequest,
                      "The field \"purchaseInfo\" must be a JSON record with a TransactionId.");
    }
    const std::string& productId = call.Form.Text(fn::Purchase::ProductId);
    Sandbox::RequireIssued(call.Store, receipt, call.UserId, productId);
    base::SqlConnection& sql = call.Store.Sql;
    if (auto earlier = sql.Query("SELECT user, product FROM purchases WHERE receipt = :receipt",
                                 {{":receipt", receipt}});
        earlier.Step()) {
        if (earlier.Text(0) == call.UserId && earlier.Text(1) == productId) return false;
        throw Refusal(refusals::Payments::ReceiptUsed, "This payment was for another purchase.");
    }
    sql.Execute("INSERT INTO purchases VALUES (:receipt, :user, :product, :now)",
                {{":receipt", receipt},
                 {":user", call.UserId},
                 {":product", productId},
                 {":now", call.Store.Now().value}});
    call.Me().Stats.PurchasedFromStore = true;
    return true;
}

HttpResponse Granted(Call& call) {
    Player& me = call.Me();
    return HttpResponse::Json(
        base::JsonValue().Set("NewPlayerStats", me.Stats).Set("NewUserInventory", me.ReportedInventory()));
}

// A pack that is not active is only left off the shelves: some are bought by name, and one may have been
// withdrawn after the player paid.
HttpResponse IAPurchase(Call& call) {
    if (!TakeReceipt(call)) return Granted(call);
    const Catalogue& data = call.Store.GameData();
    const std::string& productId = call.Form.Text(fn::Purchase::ProductId);
    const std::string& otherId = call.Form.OptionalId(fn::IAPurchase::OtherId);
    const auto* pack = Pelvar::FindBy(data.InAppPurchases, &PurchaseBase::ProductId, productId);
    const auto* vip = Pelvar::FindBy(data.VIPPurchases, &PurchaseBase::ProductId, productId);
    if (!pack && !vip) throw Refusal(refusals::Payments::UnknownProduct, "There is no such product.");
    if (!otherId.empty() && otherId != call.UserId) {
        // The refusals take the receipt back too, so the payment can still be credited to the payer.
        if (call.Receiver(otherId, refusals::Payments::ReceiverUnavailable).IsBlockedEitherWay(call.Me()))
            throw Refusal(refusals::Payments::NotAllowed, "Nothing can be bought for this player.");
        // The other player claims it, and the pack is granted then.
        Gifts::Deliver(call.Store, call.Other(otherId), pack ? GiftInfo::Type::Iap : GiftInfo::Type::Vip,
                       productId, call.UserId);
        Gifts::RaiseScore(call.Store, call.Me(), otherId, Pelvar::GiftData::PackGiftScore);
    } else if (pack) {
        Gifts::GrantPack(call.Me(), *pack);
    } else {
        call.Me().AddVipDays(vip->Amount);
    }
    return Granted(call);
}

/// `ids` is a segment, "_" and an offer's id. Both may hold "_" themselves, so the longest segment wins.
const Pelvar::Offer::OfferAmount* FindSegment(const Pelvar::Offer& offer, const std::string& ids) {
    const Pelvar::Offer::OfferAmount* best = nullptr;
    for (const auto& amount : offer.Amount) {
        if (ids.starts_with(amount.Segment + "_") && (!best || amount.Segment.size() > best->Segment.size()))
            best = &amount;
    }
    return best;
}

HttpResponse OfferPurchase(Call& call) {
    if (!TakeReceipt(call)) return Granted(call);
    const std::string& ids = call.Form.Id(fn::OfferPurchase::SegmentId);
    const Pelvar::Offer* offer =
        call.Store.GameData().FindOfferWithId(call.Form.Text(fn::Purchase::ProductId));
    const auto* amount = offer ? FindSegment(*offer, ids) : nullptr;
    if (!amount) throw Refusal(refusals::Payments::UnknownProduct, "There is no such offer.");

    Player& me = call.Me();
    const std::string offerId = ids.substr(amount->Segment.size() + 1);
    const bool bought = std::ranges::count(me.Stats.BoughtOffers, offerId) > 0;
    // Another payment than the first: the sandbox refuses it once the first is credited, but two may have
    // been paid before.
    if (bought && OneTimeOffers(call.Store).IsOneTime(offerId))
        throw Refusal(refusals::Payments::AlreadyBought, "This offer is sold once.");
    me.Credit(amount->Amount, "OfferPurchase " + offer->ProductId);
    if (amount->VIPAmount > 0) me.AddVipDays(amount->VIPAmount);
    if (!bought) me.Stats.BoughtOffers.push_back(offerId);
    return Granted(call);
}

}  // namespace

std::vector<Function> PaymentFunctions() {
    return {{fn::IAPurchase::Name, IAPurchase}, {fn::OfferPurchase::Name, OfferPurchase}};
}

}  // namespace server
