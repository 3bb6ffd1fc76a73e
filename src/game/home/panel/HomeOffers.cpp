/*
 * Joins the game's offers with those named by the remote configuration, and places them on the
 * coupons list, the store's featured card and the offer popup. CheckOffers builds the shared list,
 * and the other methods choose from it. Offers that need pictures come back through a download
 * callback, which lists them and places the featured card anew.
 */
#include <optional>

#include "engine/core/Random.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/StoredSettings.h"
#include "game/home/panel/PVL_HomePanel.h"
#include "game/services/config/FirebaseRemoteConfigClient.h"
#include "game/store/coupons/PVL_CouponsPanel.h"
#include "game/store/offers/MergedOffer.h"
#include "game/store/offers/OfferChoice.h"
#include "game/store/offers/OfferPictures.h"
#include "game/store/offers/PVL_OffersPanel.h"
#include "game/store/offers/PVL_SmallOffer.h"
#include "game/store/shop/PVL_StorePanel.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/navigation/PVL_NavBar.h"

namespace Pelvar {
namespace {

/// The special offers of this run; none until the remote configuration has named some.
std::optional<std::vector<MergedOffer>> offers;

// Needs offers to be filled: CheckOffers does so before it places a card, and ShowOffer tests for
// it.
OfferChoice Choice() {
    return OfferChoice(*offers, PelvarPlayer::LocalStats().BoughtOffers,
                       [](const MergedOffer& offer) { return offer.CanShow(); });
}

/// A repeatable offer goes on the coupons screen's list once it can be shown; one that lacks its pictures
/// would only take itself away again.
void ListOffer(const MergedOffer& offer) {
    if (offer.IsOneTime || !offer.CanShow()) return;
    if (PVL_CouponsPanel* coupons = PVL_CouponsPanel::Find()) coupons->AddOffer(offer, offer.EndDate());
}

}  // namespace

void PVL_HomePanel::CheckOffers() {
    const auto& remote = FirebaseRemoteConfigClient::RemoteConfigValues::RemoteLoadedOffers.Offers;
    // With nothing named remotely, the list keeps what it had, which may be no value at all.
    if (remote.empty()) return;
    offers = MergedOffer::Join(GameStatics::Data().Offers, remote, GameStatics::CurrentVersion());
    const auto& bought = PelvarPlayer::LocalStats().BoughtOffers;
    for (MergedOffer& offer : *offers) {
        // Expired and already bought offers are passed over before their pictures are requested.
        if (offer.TimedOut() || std::ranges::count(bought, offer.OfferId) > 0) continue;
        if (!offer.UseImage) {
            ListOffer(offer);
            continue;
        }
        // The list stays as it is for as long as this screen lives, and the downloads end with it.
        GetImages(*this, offer, Guard([this, &offer] {
            ListOffer(offer);
            PlaceFeaturedOffer();
        }));
    }
    PlaceFeaturedOffer();
}

void PVL_HomePanel::PlaceFeaturedOffer() {
    PVL_StorePanel* store = PVL_StorePanel::Find();
    const MergedOffer* featured = Choice().Featured();
    if (!store || !featured) return;
    // The card is redrawn when the offer differs or its readiness has changed. A card placed
    // before its pictures came is thus replaced once they arrive, while a repeated call with
    // nothing new neither redraws it nor lights the badge again.
    if (const PVL_SmallOffer* card = store->FeaturedCard(); card && card->Offer() &&
                                                            card->Offer()->OfferId == featured->OfferId &&
                                                            card->Offer()->IsReady() == featured->IsReady())
        return;
    store->ShowOffer(*featured, featured->EndDate());
    if (const auto bar = PVL_NavBar::Instance()) {
        if (const Ref<Node>& badge = bar->Toggles[PVL_NavBar::StoreTab]->Indicator;
            badge && !PVL_StorePanel::IsOpen())
            badge->SetActive(true);
    }
}

void PVL_HomePanel::ShowCouponsAvailable(bool shown) {
    CouponsAvailable->SetActive(shown);
}

// Without a list it returns early and keeps the HappyEvents count for a later try. With one, the
// count starts over even if no offer can be chosen. An offer is recorded as shown only after the
// panel has been opened with it, so a missing panel does not use it up.
void PVL_HomePanel::ShowOffer() {
    if (!offers) return;
    GameStatics::HappyEvents = 0;
    const MergedOffer* chosen =
        Choice().ToShow(StoredSettings::ShownOffers(), [](int count) { return Random::Range(0, count); });
    const auto layer = PVL_LevelThreeParent::Instance();
    if (!chosen || !layer || !layer->OffersPanel) return;
    layer->OffersPanel->Show(*chosen, chosen->EndDate());
    StoredSettings::AddShownOffer(chosen->OfferId);
}

}  // namespace Pelvar
