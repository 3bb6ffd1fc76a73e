/*
 * Holds the steps that the offer popup and the offer card have in common: writing price, contents
 * and time left, and running a purchase. `Buy` hands its callbacks and the offer's ids to the
 * shared `Purchaser`, then starts the purchase. When the credit comes through, the success
 * callback closes the loading panel, takes the offer's cards away and tells the caller.
 */
#include "game/store/offers/OfferSale.h"

#include "game/account/PelvarPlayer.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/services/config/FirebaseRemoteConfigClient.h"
#include "game/store/coupons/PVL_CouponsPanel.h"
#include "game/store/offers/PVL_SmallOffer.h"
#include "game/store/purchase/Purchaser.h"
#include "game/store/shop/PVL_StorePanel.h"
#include "game/store/vip/PVL_VIPReveal.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/LanguageSelector.h"
#include "game/ui/text/Translation.h"
#include "records/Prices.h"

namespace Pelvar::OfferSale {

std::string PriceOf(const MergedOffer& offer) {
    return PriceText(static_cast<float>(offer.Price), GameStatics::Instance()->StorePriceOf(offer.ProductId),
                     FirebaseRemoteConfigClient::RemoteConfigValues::LocalizedCurrency);
}

std::string TimeLeft(JDateTime end) {
    return Extensions::FormatTimeLeft(end - JDateTime::Now(), "{0:D1}d {1:D2}h {2:D2}m {3:D2}s");
}

void ShowContents(const Contents& contents, const MergedOffer& offer) {
    const bool vip = offer.VIPAmount > 0;
    const bool coins = offer.CoinsAmount > 0;
    contents.VIPItem.SetActive(vip);
    // The number of days is copied into the function, so the label does not depend on `offer`
    // after this call returns.
    if (vip)
        contents.VIPAmount.Follow([days = offer.VIPAmount] { return Extensions::ToDaysFormat(days); }, true);
    contents.CoinsItem.SetActive(coins);
    if (coins) contents.CoinsAmount.SetText(Extensions::ToFullFormat(offer.CoinsAmount));
    // The plus stands between two items, so an offer of coins alone or VIP alone goes without it.
    contents.PlusIcon.SetActive(vip && coins);
    contents.ValueBadge.SetActive(offer.Value > 1);
    LanguageSelector::ShowTexts(contents.ValueText, Translation::InEveryLanguage("Offer-Value", offer.Value));
}

void TakeAway(const std::string& offerId) {
    if (PVL_CouponsPanel* coupons = PVL_CouponsPanel::Find()) coupons->RemoveOffersOf(offerId);
    PVL_StorePanel* store = PVL_StorePanel::Find();
    // The featured card may be showing another offer by the time a purchase is credited, so it is
    // removed only when the ids match.
    const PVL_SmallOffer* featured = store ? store->FeaturedCard() : nullptr;
    if (featured && featured->Offer() && featured->Offer()->OfferId == offerId) store->RemoveOffer();
}

void Buy(const MergedOffer& offer, VoidCallback bought) {
    GenericPopUp::ShowLoading(0.85f);
    Purchaser& purchaser = *Purchaser::Instance();
    // The callbacks must be in place before `BuyProductID`, which may end the purchase within the
    // call. They copy the offer's id because the caller's offer may be gone when they run.
    purchaser.SuccessfulPurchaseCallback = [bought = std::move(bought), offerId = offer.OfferId] {
        GenericPopUp::HideLoading();
        TakeAway(offerId);
        Call(bought);
    };
    // Read now, because the purchase itself can make the player VIP. The reveal is for a player
    // who was not VIP before and bought an offer that includes it.
    const bool wasVip = PelvarPlayer::LocalStats().IsVIP();
    purchaser.SuccessfulPopupCallback = [wasVip, givesVip = offer.VIPAmount > 0] {
        const auto* layer = PVL_LevelThreeParent::Instance().Get();
        if (wasVip || !givesVip || !layer || !layer->VIPReveal) return;
        if (!layer->VIPReveal->IsShowing()) layer->VIPReveal->Show();
    };
    // Must be set before the call below, which writes these ids into the payload that travels with
    // the purchase.
    purchaser.OtherIds = offer.OtherIds();
    purchaser.BuyProductID(offer.ProductId);
}

}  // namespace Pelvar::OfferSale
