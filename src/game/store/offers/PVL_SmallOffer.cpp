/*
 * Shows one offer as a card that removes itself when the offer can no longer be bought. `SetOffer`
 * stores the offer and fills the card, and `OnEnable` checks that it may be shown and starts the
 * countdown. Being switched off stops the countdown, and being switched on again repeats the
 * check, so time spent hidden is accounted for. Failing the check and reaching the end both go
 * through `Remove`.
 */
#include "game/store/offers/PVL_SmallOffer.h"

#include <algorithm>

#include "game/account/PelvarPlayer.h"
#include "game/store/coupons/PVL_CouponsPanel.h"
#include "game/store/offers/OfferSale.h"
#include "game/store/shop/PVL_StorePanel.h"
#include "game/ui/text/LanguageSelector.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_SmallOffer);

void PVL_SmallOffer::SetOffer(const MergedOffer& shown, JDateTime endDate) {
    offer = shown;
    offerEndDate = endDate;
    imaged = shown.UseImage;
    Price->SetText(OfferSale::PriceOf(shown));
    const bool showPicture = imaged && shown.IsReady();
    DefaultObjects->SetActive(!showPicture);
    ImagedObjects->SetActive(showPicture);
    if (showPicture) {
        OfferImage->SetSprite(LanguageSelector::Pick(shown.OfferSmallSprites));
    } else {
        OfferSale::ShowContents(
            {*VIPItem, *VIPAmount, *PlusIcon, *CoinsItem, *CoinsAmount, *ValueBadge, *ValueText}, shown);
        ThemeImage->SetColor(shown.BackgroundColor2());
        ThemeGradient->From = Color::White();
        ThemeGradient->To = shown.BackgroundColor2();
    }
    PriceBackImage->SetColor(shown.SmallBackgroundColor());
    BuyButton->OnClick.Replace(*this, [this] { BuyOffer(); });
    // A card already on screen gets no enable event of its own, so the check and the countdown are
    // started by hand for the new offer.
    if (GetNode().ActiveInHierarchy()) OnEnable();
}

bool PVL_SmallOffer::Showable() const {
    // The stored offer is tested first because the rest reads it. At exactly the end date the
    // offer is already over.
    if (!offer || !offer->CanShow() || !(JDateTime::Now() < offerEndDate)) return false;
    return std::ranges::count(PelvarPlayer::LocalStats().BoughtOffers, offer->OfferId) == 0;
}

void PVL_SmallOffer::OnEnable() {
    // `SetOffer` can lead here while a countdown is running, and two would write to the card at
    // once.
    countdown.Stop();
    if (!Showable()) return Remove();
    Label& timer = imaged && offer->IsReady() ? *ImagedTimeLeft : *TimeLeft;
    countdown = StartStep(Countdown(timer));
}

void PVL_SmallOffer::OnDisable() {
    countdown.Stop();
}

void PVL_SmallOffer::Remove() {
    countdown.Stop();
    PVL_StorePanel* store = PVL_StorePanel::Find();
    // The store is asked first, because its featured card is to be filled again and must not be
    // destroyed. A card is destroyed here directly only when there is no coupons panel to take it
    // out.
    if (store && store->FeaturedCard() == this) return store->RemoveOffer();
    if (PVL_CouponsPanel* coupons = PVL_CouponsPanel::Find()) return coupons->RemoveOffer(*this);
    GetNode().Destroy();
}

void PVL_SmallOffer::BuyOffer() {
    if (offer) OfferSale::Buy(*offer);
}

Step PVL_SmallOffer::Countdown(Label& timer) {
    // The card goes at the end rather than count below zero.
    while (JDateTime::Now() < offerEndDate) {
        timer.SetUnshapedText(OfferSale::TimeLeft(offerEndDate));
        co_await RealSeconds(1);
    }
    Remove();
}

}  // namespace Pelvar
