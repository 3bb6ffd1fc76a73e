/*
 * Takes a purchase from the player's tap through the payment store to the credit on the game's
 * server. `BuyProductID` starts the store if need be and sends a payload naming the buyer;
 * `ProcessPurchase` turns what the store delivers into a `Grant`; `CreditWhenAtHome` waits for the
 * right moment and `Credit` calls the server. The store is told that a purchase is finished after
 * the server has credited or refused it, so one interrupted in between is delivered again. The
 * selected product, the other players' ids and the success callbacks are shared state for a single
 * purchase, which callers set before `BuyProductID` and `ClearPurchase` wipes.
 */
#include "game/store/purchase/Purchaser.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "base/Format.h"
#include "base/Utf8.h"
#include "engine/core/Scenes.h"
#include "engine/device/Prefs.h"
#include "game/account/PelvarPlayer.h"
#include "game/account/details/PlayerNameRule.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/Encryption.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/services/analytics/AdjustWrapper.h"
#include "game/services/analytics/FirebaseAnalyticsClient.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/LanguageSelector.h"
#include "game/ui/text/Translation.h"
#include "protocol/Refusals.h"
#include "records/FindBy.h"

namespace Pelvar {

REGISTER_COMPONENT(Purchaser);

void Purchaser::ConnectToAccount() {
    // Lets the account code sell a rename through a function it holds. An instance must exist by
    // the time that function is called. The callback is set first because the purchase takes it
    // from there.
    PlayerNameRule::BuyRenameProduct = [](Action bought) {
        Purchaser& purchaser = *Instance();
        purchaser.SuccessfulPurchaseCallback = std::move(bought);
        purchaser.BuyProductID(ChangeNameProduct);
    };
}

namespace {

using hosted::PurchaseFailureReason;

constexpr const char* TotalKey = "PurchasedAmount";
// Totals in whole dollars. Each is reported once per installation's stored preferences, in
// `LogPurchasedEvent`.
constexpr int Milestones[] = {10, 25, 50, 100};

/// What a purchase carries through the store, so that one delivered again at a later start is still credited
/// to whom it was meant for.
struct PurchasePayload {
    // The user id signed in when the purchase began; the credit waits until this player is signed
    // in again.
    std::string Buyer;
    // Who receives a gifted pack; empty when the player buys for themselves.
    std::string OtherPlayerId;
    // The ids that go with an offer; they take the place of `OtherPlayerId` when the purchase
    // turns out to be one.
    std::string OtherIds;

    JSON_FIELDS(Buyer, OtherPlayerId, OtherIds)
};

hosted::ProductType TypeOf(PurchaseBase::PurchaseType type) {
    switch (type) {
        case PurchaseBase::PurchaseType::Consumable: return hosted::ProductType::Consumable;
        case PurchaseBase::PurchaseType::NonConsumable: return hosted::ProductType::NonConsumable;
        case PurchaseBase::PurchaseType::Subscription: return hosted::ProductType::Subscription;
    }
    // Reached only by a value outside the three named ones, such as a bad number in the data.
    return hosted::ProductType::Consumable;
}

std::string Joined(const std::vector<std::string>& ids) {
    std::string joined;
    // The separator goes before every id but the first: `a` and `b` give `a, b`.
    for (const std::string& id : ids) joined += (joined.empty() ? "" : ", ") + id;
    return joined;
}

/// The text's translation with the value put in.
std::string Filled(std::string_view key, const auto& value) {
    return base::Format(Translation::GetRaw(key), value);
}

}  // namespace

void Purchaser::Awake() {
    InstancerPersistant::Awake();
    if (!IsInstance()) return;
    InitializePurchasing();
}

void Purchaser::InitializePurchasing() {
    // Called at start and again by a purchase that finds the store not ready, so a second call
    // must not start a second initialization.
    if (IsInitialized() || _initializing) return;
    _initializing = true;
    const GameData& data = GameStatics::Data();
    std::vector<hosted::PaymentStore::Definition> products;
    // Inactive packs too: some are bought by name.
    for (const auto& pack : data.InAppPurchases) products.push_back({pack.ProductId, TypeOf(pack.Type)});
    for (const auto& pack : data.VIPPurchases) products.push_back({pack.ProductId, TypeOf(pack.Type)});
    for (const auto& offer : data.Offers)
        products.push_back({offer.ProductId, hosted::ProductType::Consumable});
    hosted::PaymentStore::Initialize(*this, Life(), std::move(products));
}

void Purchaser::OnInitialized(hosted::PaymentStore& controller) {
    m_StoreController = &controller;
    _initializing = false;
    std::vector<std::string> available;
    std::vector<std::string> unavailable;
    auto& iaps = GameStatics::Instance()->AvailableIaps;
    for (const hosted::Product& product : controller.Products()) {
        (product.AvailableToPurchase ? available : unavailable).push_back(product.Id);
        // The list belongs to `GameStatics` and may already hold the product, so an id is added
        // once.
        if (product.AvailableToPurchase &&
            std::ranges::find(iaps, product.Id, &hosted::Product::Id) == iaps.end())
            iaps.push_back(product);
    }
    DebugLogger.Log("OnInitializedProduct: Available Products: ' " + Joined(available) + " '");
    DebugLogger.Log("OnInitializedProduct: Not Available Products: ' " + Joined(unavailable) + " '");

    // Takes up the purchase that `BuyProductID` had to put off. The flag is cleared before the
    // call, so the request is not taken up twice.
    if (std::exchange(isTryingToBuy, false) && !selectedProductID.empty()) BuyProductID(selectedProductID);
    Initialized();
}

void Purchaser::OnInitializeFailed(hosted::InitializationFailureReason reason) {
    _initializing = false;
    DebugLogger.Log("OnInitializeFailed: Billing failed to initialize!");
    // Only a player who asked to buy hears of it: a server that sells nothing is no news at every start.
    if (!isTryingToBuy) return;
    GenericPopUp::HideLoading();
    // Drops the request and its callbacks, or a later initialization would start a purchase the
    // player has been told failed.
    ClearPurchase();
    switch (reason) {
        case hosted::InitializationFailureReason::PurchasingUnavailable:
            return ShowFailure("Purchasing-PurchasingUnavailable");
        case hosted::InitializationFailureReason::NoProductsAvailable:
            return DebugLogger.Log("OnInitializeFailed: No products available for purchase!");
        case hosted::InitializationFailureReason::AppNotKnown: return ShowFailure("Purchasing-AppNotFound");
    }
}

void Purchaser::BuyProductID(const std::string& productId) {
    DebugLogger.Log("BuyProductID: Buying product " + productId);
    // An empty id keeps the product selected earlier.
    if (!productId.empty()) selectedProductID = productId;
    if (!IsInitialized()) {
        // The request is remembered rather than refused. If initialization is already under way,
        // the next call returns at once and `OnInitialized` still finds the flag.
        isTryingToBuy = true;
        InitializePurchasing();
        return;
    }
    const hosted::Product* product = m_StoreController->WithId(selectedProductID);
    if (!product || !product->AvailableToPurchase) {
        DebugLogger.Log(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
            "purchase");
        // Nothing will be delivered, so the callbacks must go, or the next purchase could run
        // them.
        ClearPurchase();
        GenericPopUp::HideLoading();
        return;
    }
    DebugLogger.Log("BuyProductID: Purchasing product asychronously: '" + product->Id + "'");
    // Set before the store is called, because `ProcessPurchase` reads it and the store may answer
    // within the call.
    _awaitingStore = true;
    m_StoreController->InitiatePurchase(
        product->Id, base::ToJson(PurchasePayload{PelvarPlayer::UserId(), OtherPlayerId, OtherIds}),
        OtherPlayerId);
}

// Works out from the product id what was bought, for whom and at what price, and starts the credit
// without waiting for it. It answers `Pending` while the server is still to decide, and `Complete`
// when there is nothing to credit.
hosted::ProcessingResult Purchaser::ProcessPurchase(const hosted::Product& purchase) {
    // A payload that cannot be read leaves all three ids empty instead of stopping the purchase.
    const auto payload = base::FromJson<PurchasePayload>(purchase.Payload).value_or(PurchasePayload{});
    // One delivered again from an earlier run, or while another is under way, has no screen waiting for it.
    const bool isCurrent = _awaitingStore && purchase.Id == selectedProductID;
    Grant grant{.Info = {.ProductId = purchase.Id,
                         .TransactionId = purchase.TransactionId,
                         .LocalizedPrice = purchase.LocalizedPrice,
                         .LocalizedCurrency = purchase.IsoCurrencyCode},
                .Buyer = payload.Buyer};
    const GameData& data = GameStatics::Data();
    if (purchase.Id.find("_offer_") != std::string::npos) {
        const Offer* offer = data.FindOfferWithId(purchase.Id);
        if (offer) {
            grant.IsOffer = true;
            grant.Info.Price = static_cast<float>(offer->Price);
            // For an offer this field carries the offer's ids, not a receiver. That is why
            // `Credited` checks `IsOffer` before it calls a purchase a gift.
            grant.Info.OtherPlayerId = payload.OtherIds;
            grant.Spent = offer->Price;
        }
    } else if (const PurchaseBase* pack = data.FindIAPWithId(purchase.Id)) {
        grant.Info.Price = pack->Price;
        grant.Info.OtherPlayerId = payload.OtherPlayerId;
        // To the nearest whole dollar, halves to the even one.
        grant.Spent = static_cast<int>(std::nearbyint(pack->Price));
    } else {
        // The empty id marks a product the game data does not know; it is tested below, once the
        // waiting purchase has been cleared.
        grant.Info.ProductId.clear();
    }

    if (isCurrent) {
        // Moved into the grant before `ClearPurchase` would empty them. From here on the player
        // can start another purchase without the two sharing callbacks.
        grant.OnCredited = std::exchange(SuccessfulPurchaseCallback, {});
        grant.OnPopupClosed = std::exchange(SuccessfulPopupCallback, {});
        ClearPurchase();
    }
    if (grant.Info.ProductId.empty()) {
        DebugLogger.LogError("ProcessPurchase: No pack or offer is sold as " + purchase.Id);
        if (isCurrent) GenericPopUp::HideLoading();
        // Ends it with the store, which would otherwise deliver the same unknown product again.
        return hosted::ProcessingResult::Complete;
    }
    // Offered again while its credit is on its way: that one answers for it.
    if (_crediting.insert(purchase.TransactionId).second) StartStep(CreditWhenAtHome(std::move(grant)));
    return hosted::ProcessingResult::Pending;
}

Step Purchaser::CreditWhenAtHome(Grant grant) {
    // Copied out because the grant is moved away below, while the condition needs the buyer for as
    // long as it waits.
    const std::string buyer = grant.Buyer;
    // Three things must hold together: a signed-in user, the home scene, and the buyer being the
    // current player. If another account is signed in, the grant waits for its buyer; with no
    // buyer recorded, any signed-in player will do.
    co_await Until([buyer] {
        return PelvarPlayer::FirebaseUser() && Scenes::ActiveIndex() == GameStatics::HOME &&
               (buyer.empty() || buyer == PelvarPlayer::UserId());
    });
    Credit(std::move(grant));
}

// Joins the same path without a delivery from the store, for the current player. The grant has no
// callbacks, so the outcome shows only in the popups and the updated data.
void Purchaser::PurchaseProduct(const PurchaseInfo& info) {
    StartStep(CreditWhenAtHome({.Info = info, .Buyer = PelvarPlayer::UserId()}));
}

void Purchaser::PurchaseOffer(const PurchaseInfo& info) {
    StartStep(CreditWhenAtHome({.Info = info, .Buyer = PelvarPlayer::UserId(), .IsOffer = true}));
}

void Purchaser::Credit(Grant grant) {
    GenericPopUp::ShowLoading(0.85f);
    // Each callback holds its own copy of the grant, because the answer comes after this method
    // has returned.
    const auto onCredited =
        Guard([this, grant](std::shared_ptr<ProfileStats> stats, std::shared_ptr<PlayerInventory> inventory) {
            // Every screen that lists offers leaves out the ones bought, and this one is now.
            if (grant.IsOffer && stats) PelvarPlayer::LocalStats().BoughtOffers = stats->BoughtOffers;
            Credited(grant, inventory);
        });
    const auto onFailed = Guard([this, grant](int code) { CreditFailed(grant, code); });
    const PurchaseInfo& info = grant.Info;
    if (grant.IsOffer) {
        PelvarCloudMethods::OfferPurchase(info.ProductId, info.OtherPlayerId, info, onCredited, onFailed);
    } else {
        PelvarCloudMethods::IAPurchase(info.ProductId, info.OtherPlayerId, info, onCredited, onFailed);
    }
}

void Purchaser::Credited(const Grant& grant, const std::shared_ptr<PlayerInventory>& inventory) {
    const PurchaseInfo& info = grant.Info;
    // The transaction is no longer under way. For a grant that did not come through
    // `ProcessPurchase` there may be nothing to erase, which does no harm.
    _crediting.erase(info.TransactionId);
    // Confirmed only now that the server has answered; confirming earlier could lose a paid
    // purchase if the game closed in between. A grant from `PurchaseProduct` or `PurchaseOffer`
    // can get here with no store at all.
    if (m_StoreController)
        m_StoreController->ConfirmPendingPurchase(
            {.Id = info.ProductId, .TransactionId = info.TransactionId});
    LogPurchasedEvent(grant.Spent);

    // These two events carry the game data's own price, the first marked as US dollars, while
    // Adjust gets the price and currency the store charged.
    hosted::AppEvents::LogPurchase(info.Price, "USD", {{"pelvar_packagename", info.ProductId}});
    FirebaseAnalyticsClient::LogEvent(
        "In_App_Purchase", false,
        {{"packageID", info.ProductId}, {"value", static_cast<double>(info.Price)}});
    AdjustWrapper::LogPurchase(info.LocalizedPrice, info.LocalizedCurrency, info.TransactionId);

    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::StoreBuyCoins);
    GenericPopUp::HideLoading();
    // A pack with another player's id is a gift. It shows no success popup, so `OnPopupClosed`
    // does not run, and the local inventory is left alone; `OnCredited` still runs.
    const bool isGift = !grant.IsOffer && !info.OtherPlayerId.empty();
    if (!isGift) {
        GenericPopUp::SimpleMessagePopUp()
            .SetTitle(Translation::Get("Purchasing-PurchaseSuccess-Title"))
            .SetMessage(SuccessMessage(grant))
            .OnSubmit(Translation::Get("Close"), grant.OnPopupClosed)
            .Show();
    }
    if (!grant.IsOffer && !isGift && inventory) PelvarPlayer::Inventory = *inventory;
    Call(grant.OnCredited);
}

void Purchaser::CreditFailed(const Grant& grant, int code) {
    GenericPopUp::HideLoading();
    const PurchaseInfo& info = grant.Info;
    // Lets the same transaction be credited again if the store delivers it once more.
    _crediting.erase(info.TransactionId);
    const char* name = grant.IsOffer ? "PurchaseOffer" : "PurchaseProduct";
    if (code == PelvarCloudMethods::Failed) {
        // No answer, so the server may or may not have credited it: the store offers it again at the next
        // start, and the server grants each transaction once.
        DebugLogger.LogError(fmt::format("{}: Error Occured {} | General Error", name, code));
    } else {
        // The server has given a definite no, so the purchase is confirmed; left pending, it would
        // come back and be refused again.
        DebugLogger.LogError(fmt::format("{}: Refused {} | {}", name, code, info.ProductId));
        if (m_StoreController)
            m_StoreController->ConfirmPendingPurchase(
                {.Id = info.ProductId, .TransactionId = info.TransactionId});
    }
    // Two refusals have their own wording; any other code, and a missing answer, get the general
    // message.
    if (code == protocol::refusals::Payments::AlreadyBought) return ShowFailure("Purchasing-AlreadyOwned");
    if (code == protocol::refusals::Payments::ReceiverUnavailable) return ShowReceiverUnavailable();
    GenericPopUp::ShowMessage("General-Error-Occurred-Title", "General-Error-Occurred-Message");
}

// Chooses the popup's text by what was bought: first offers, then VIP packs, then the kind of
// item. An offer's text names the coins of the player's segment, and an unknown product gives an
// empty message.
std::string Purchaser::SuccessMessage(const Grant& grant) {
    const GameData& data = GameStatics::Data();
    if (grant.IsOffer) {
        const Offer* offer = data.FindOfferWithId(grant.Info.ProductId);
        const std::string& ids = grant.Info.OtherPlayerId;
        // The segment is the part before the first underscore: `gold_7` gives `gold`. With no
        // underscore, `find` returns npos and the whole text is the segment.
        const std::string segment = ids.substr(0, ids.find('_'));
        const auto* amount = offer ? FindBy(offer->Amount, &Offer::OfferAmount::Segment, segment) : nullptr;
        return amount ? Filled("Purchasing-Coins-Message", amount->Amount) : "";
    }
    const PurchaseBase* pack = data.FindIAPWithId(grant.Info.ProductId);
    if (!pack) return "";
    // Must come before the coin case, whose cast takes the pack to be an `InAppPurchase`.
    if (FindBy(data.VIPPurchases, &PurchaseBase::ProductId, pack->ProductId))
        return Filled("Purchasing-VIP-Message", Extensions::ToDaysFormat(pack->Amount, false));
    const std::string kind = base::ToLower(pack->ItemId);
    if (pack->ItemId == "Coin")
        return Filled("Purchasing-Coins-Message",
                      static_cast<const InAppPurchase*>(pack)->DiscountedAmount());
    // These tests look for a part of the lower-case item id, so the first match wins: an id with
    // both `bundle` and `remove_ads` gets the bundle text.
    if (kind.find("bundle") != std::string::npos)
        return Translation::GetRaw("Purchasing-PurchaseBundle-Message");
    if (kind.find("change_name") != std::string::npos)
        return Translation::GetRaw("Purchasing-NameChange-Message");
    if (kind.find("remove_ads") != std::string::npos)
        return Translation::GetRaw("Purchasing-RemoveAds-Message");
    if (kind.find("friends_limit") != std::string::npos)
        return Filled("Purchasing-FriendsLimit-Message", pack->Amount);
    return "";
}

void Purchaser::OnPurchaseFailed(const hosted::Product& product, PurchaseFailureReason reason) {
    DebugLogger.Log("OnPurchaseFailed: " + product.Id);
    GenericPopUp::HideLoading();
    // The store has ended this purchase, so its callbacks are dropped before the message; they are
    // for success only.
    ClearPurchase();
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return ShowFailure("Purchasing-PurchasingUnavailable");
        case PurchaseFailureReason::ExistingPurchasePending:
            return ShowFailure("Purchasing-ExistingPurchasePending");
        case PurchaseFailureReason::ProductUnavailable: return ShowFailure("Purchasing-ProductUnavailable");
        case PurchaseFailureReason::UserCancelled: return ShowFailure("Purchasing-UserCancelled");
        case PurchaseFailureReason::PaymentDeclined: return ShowFailure("Purchasing-PaymentDeclined");
        // Ends without a message; the loading panel is already closed and the purchase cleared.
        case PurchaseFailureReason::DuplicateTransaction: return;
        case PurchaseFailureReason::AlreadyOwned: return ShowFailure("Purchasing-AlreadyOwned");
        case PurchaseFailureReason::ReceiverUnavailable: return ShowReceiverUnavailable();
        case PurchaseFailureReason::Unknown: return DebugLogger.LogError("OnPurchaseFailed: Unknown");
    }
}

// Brings the single-purchase state back to empty. A caller that still needs the callbacks has to
// take them out first, as `ProcessPurchase` does.
void Purchaser::ClearPurchase() {
    selectedProductID.clear();
    OtherPlayerId.clear();
    OtherIds.clear();
    SuccessfulPopupCallback = {};
    SuccessfulPurchaseCallback = {};
    isTryingToBuy = false;
    _awaitingStore = false;
}

void Purchaser::ShowFailure(std::string_view name) {
    // One name gives both translation keys: `Purchasing-AlreadyOwned` becomes
    // `Purchasing-AlreadyOwned-Title` and `Purchasing-AlreadyOwned-Message`.
    GenericPopUp::ShowMessage(std::string(name) + "-Title", std::string(name) + "-Message");
}

void Purchaser::ShowReceiverUnavailable() {
    FeedbackManager::Instance()->ShowFaliure(Feedback::FeedbackType::Fail,
                                             Translation::Get("Gift-Receiver-Unavailable"), true);
}

// Adds the purchase to a running total kept on the device and reports each milestone newly
// reached. With 8 stored and 20 spent the total is 28, so 10 and 25 are reported and 50 and 100
// are not; a further 5 makes 33 and reports nothing.
void Purchaser::LogPurchasedEvent(int amount) {
    const auto stored = Encryption::Decrypt(Prefs::GetString(TotalKey));
    int total = amount;
    if (Prefs::HasKey(TotalKey)) {
        int earlier = 0;
        // A stored total that cannot be decrypted or parsed counts as 0, so the new total starts
        // from this purchase.
        if (stored) std::from_chars(stored->data(), stored->data() + stored->size(), earlier);
        total += earlier;
    }
    for (const int milestone : Milestones) {
        const std::string key = "Purchased_Event_" + std::to_string(milestone);
        // The mark is separate from the total, so a milestone is not reported again even if the
        // total starts over.
        if (Prefs::HasKey(key) || total < milestone) continue;
        FirebaseAnalyticsClient::LogEvent("In_App_Purchases", true, {{"Amount", std::int64_t{milestone}}});
        hosted::AppEvents::Log("In_App_Purchases", {}, {{"Amount", std::int64_t{milestone}}});
        Prefs::SetInt(key, 1);
    }
    Prefs::SetString(TotalKey, Encryption::Encrypt(std::to_string(total)));
}

}  // namespace Pelvar
