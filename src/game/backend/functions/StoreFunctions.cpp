/*
 * Sends the store, referral, coupon and inventory requests of PelvarCloudMethods as CloudCall
 * records that name the server function, its form fields and how failure is reported. Purchases
 * and inventory requests pass through shared helpers, which set the store's wording and unpack the
 * reply into the arguments that the caller expects. Nothing is kept here between calls, so the
 * reply handlers hold their own copies of the callbacks. Coupon claims differ: they list their own
 * refusals and raise a banner on failure, while the caller's callbacks wait a frame.
 */
#include "game/backend/functions/CloudCall.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/services/manager/Later.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/text/Translation.h"
#include "protocol/Refusals.h"
#include "protocol/functions/Rewards.h"
#include "protocol/functions/Store.h"

namespace Pelvar {

namespace {

namespace fn = protocol::functions;
namespace coupons = protocol::refusals::Coupons;

// Works on its own copy of the call and overwrites any Words or SuccessLine already set, so a
// request with a success line of its own must not pass through here.
CloudCall InStoreWords(CloudCall call) {
    call.Words = CloudCall::Store;
    call.SuccessLine = "Request completed successfully.";
    return call;
}

// The reply is copied into a new shared record, so the caller can keep the inventory after the
// handler's reference has ended.
void SendForInventory(CloudCall call, PelvarCloudMethods::GetPlayerInventoryResult onComplete) {
    InStoreWords(std::move(call)).SendFor<PlayerInventory>([onComplete](const auto& inventory) {
        Call(onComplete, std::make_shared<PlayerInventory>(inventory));
    });
}

// Both kinds of purchase end here: the one reply is split into the new player stats and the new
// inventory, passed in that order.
void SendPurchase(CloudCall call, PelvarCloudMethods::IAPurchaseResult onComplete) {
    InStoreWords(std::move(call)).SendFor<IAPurchaseResponse>([onComplete](const auto& reply) {
        Call(onComplete, reply.NewPlayerStats, reply.NewUserInventory);
    });
}

// An unknown and an inactive coupon share one text, so the player reads both as an invalid id. A
// code outside the three cases gets the general error.
const char* CouponFailureKey(int code) {
    switch (code) {
        case coupons::UnknownCoupon:
        case coupons::Inactive: return "Invalid-Coupon-ID";
        case coupons::AlreadyClaimed: return "Coupon-Already-Claimed";
        default: return "General-Error-Occurred-Title";
    }
}

void ShowCouponFailure(int code) {
    FeedbackManager::Instance()->ShowFaliure(Feedback::FeedbackType::Fail,
                                             Translation::Get(CouponFailureKey(code)), true);
}

}  // namespace

void PelvarCloudMethods::BuyItem(const std::string& itemId, const std::string& itemType,
                                 const std::string& otherPlayerId, BuyItemResult onComplete,
                                 IntegerCallback onFailed) {
    namespace form = fn::BuyItem;
    // The reply handler copies onComplete, because the reply can arrive after BuyItem has
    // returned.
    InStoreWords({.Name = form::Name,
                  .Fields = {{form::ItemType, itemType}, {form::ItemId, itemId}},
                  .OptionalFields = {{form::OtherId, otherPlayerId}},
                  .Keyed = CloudCall::Key::EachCall,
                  .Reason = "rented_item",
                  .OnFailed = CloudCall::WithCode(onFailed)})
        .SendFor<BuyItemResponse>(
            [=](const auto& reply) { Call(onComplete, reply.NewPlayerStats, reply.NewItem); });
}

void PelvarCloudMethods::RenewItems(const std::string& items, GetPlayerInventoryResult onComplete,
                                    IntegerCallback onFailed) {
    // The ids travel as one text, sent as it stands, so the caller must already have joined them
    // in the form the server reads.
    SendForInventory({.Name = fn::RenewItems::Name,
                      .Fields = {{fn::RenewItems::ItemIds, items}},
                      .Keyed = CloudCall::Key::EachCall,
                      .Reason = "renewed_items",
                      .OnFailed = CloudCall::WithKnownCode(onFailed)},
                     onComplete);
}

void PelvarCloudMethods::IAPurchase(const std::string& productId, const std::string& otherPlayerId,
                                    const PurchaseInfo& purchaseInfo, IAPurchaseResult onComplete,
                                    IntegerCallback onFailed) {
    namespace paid = fn::Purchase;
    // UntilAnswered keeps the idempotency key until the server replies, so a purchase repeated
    // after a lost answer can be matched with the first try. The reason ends in the product id:
    // "gems" gives "in_app_purchase_gems".
    SendPurchase({.Name = fn::IAPurchase::Name,
                  .Fields = {{paid::ProductId, productId}, {paid::PurchaseInfo, base::ToJson(purchaseInfo)}},
                  .OptionalFields = {{fn::IAPurchase::OtherId, otherPlayerId}},
                  .Keyed = CloudCall::Key::UntilAnswered,
                  .Reason = "in_app_purchase_" + productId,
                  .OnFailed = CloudCall::WithCode(onFailed)},
                 onComplete);
}

void PelvarCloudMethods::OfferPurchase(const std::string& productId, const std::string& otherIds,
                                       const PurchaseInfo& purchaseInfo, IAPurchaseResult onComplete,
                                       IntegerCallback onFailed) {
    namespace paid = fn::Purchase;
    // Here otherIds goes out as SegmentId among the regular fields, whereas IAPurchase puts its
    // other id among the optional ones.
    SendPurchase({.Name = fn::OfferPurchase::Name,
                  .Fields = {{paid::ProductId, productId},
                             {fn::OfferPurchase::SegmentId, otherIds},
                             {paid::PurchaseInfo, base::ToJson(purchaseInfo)}},
                  .Keyed = CloudCall::Key::UntilAnswered,
                  .Reason = "purchased_offer_" + productId,
                  .OnFailed = CloudCall::WithCode(onFailed)},
                 onComplete);
}

void PelvarCloudMethods::SetReferral(const std::string& referreeUserId, SetReferralResult onComplete,
                                     VoidCallback onFailed) {
    // The id belongs to the player who made the referral, as it is sent as ReferrerId. The failure
    // callback takes no code, hence Bare.
    CloudCall{.Name = "SetReferral",
              .Function = fn::SetReferral::Name,
              .Fields = {{fn::SetReferral::ReferrerId, referreeUserId}},
              .Keyed = CloudCall::Key::EachCall,
              .Reason = "referred_user",
              .SuccessLine = "successfully added person who referred user",
              .OnFailed = CloudCall::Bare(onFailed)}
        .SendFor<RewardInfo>(onComplete);
}

void PelvarCloudMethods::ClaimCoupon(const std::string& couponId, CouponInfoResult onComplete,
                                     IntegerCallback onFailed) {
    // The three known refusals differ only in code and log line, so the lambda fixes the two flags
    // that they share.
    const auto refusal = [](int code, std::string_view line) {
        return CloudCall::Answer{code, line, false, true};
    };
    // The banner shows at once; the caller hears a frame later.
    CloudCall{.Name = fn::ClaimCoupon::Name,
              .Fields = {{fn::ClaimCoupon::CouponId, couponId}},
              .Keyed = CloudCall::Key::EachCall,
              .Reason = "claimed_coupon",
              .SuccessLine = "successfully claimed coupon",
              .Answers = {refusal(coupons::UnknownCoupon, "Invalid coupon ID. ResponseCode={0}"),
                          refusal(coupons::AlreadyClaimed, "Already Claimed. ResponseCode={0}"),
                          refusal(coupons::Inactive, "Coupon not active. ResponseCode={0}")},
              .Immediate = CloudCall::AtOnce::All,
              .OnFailed = CloudCall::WithCode([onFailed](int code) {
                  // Queued before the banner is raised but run after it. The caller receives the
                  // code as it came, even where the banner shows one text for two codes.
                  CallLater(onFailed, code);
                  ShowCouponFailure(code);
              })}
        .SendFor<CouponInfo>([onComplete](const auto& coupon) { CallLater(onComplete, coupon); });
}

void PelvarCloudMethods::GetPlayerInventory(GetPlayerInventoryResult onComplete, IntegerCallback onFailed) {
    // Name and Function differ on purpose of the call: it is named GetPlayerInventory on this
    // side, while the function asked for is the one in GetUserInventory.
    SendForInventory({.Name = "GetPlayerInventory",
                      .Function = fn::GetUserInventory::Name,
                      .OnFailed = CloudCall::WithKnownCode(onFailed)},
                     onComplete);
}

void PelvarCloudMethods::UpdateDefaultItems(GetPlayerInventoryResult onComplete) {
    // There is no failure callback to pass on, so a caller must not count on hearing from this
    // method when the request fails.
    SendForInventory({.Name = fn::UpdateDefaultItems::Name}, onComplete);
}

}  // namespace Pelvar
