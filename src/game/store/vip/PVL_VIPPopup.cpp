/*
 * Lists the VIP packs on sale as cards and starts the purchase of the one chosen. `Show` builds
 * the cards from the game data and the store's prices, and they are rebuilt if the purchaser
 * reports itself initialized while the popup is open. A card's button leads to `Buy`, which hands
 * the purchaser its callbacks before it asks for the product.
 */
#include "game/store/vip/PVL_VIPPopup.h"

#include "game/account/PelvarPlayer.h"
#include "game/foundation/GameStatics.h"
#include "game/services/config/FirebaseRemoteConfigClient.h"
#include "game/store/purchase/Purchaser.h"
#include "game/store/vip/PVL_VIPPackge.h"
#include "game/store/vip/PVL_VIPReveal.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/popups/GenericPopUp.h"
#include "records/Prices.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_VIPPopup);

void PVL_VIPPopup::Awake() {
    // The packs come once the store has said what it sells.
    Purchaser::Initialized.Add(*this, [this] {
        // A hidden popup can wait, because `Show` builds the cards anew each time.
        if (IsShowing()) PopulateIAPs();
    });
}

// While the popup is open a further call is ignored, and its `onHide` is dropped.
void PVL_VIPPopup::Show(VoidCallback onHide) {
    if (IsShowing()) return;
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::Error);
    PopulateIAPs();
    ShowWithBack(Guard([this, onHide] { Hide(onHide); }));
    // The close button takes the same way as the back key, so both end in the one handler that
    // hides the popup and passes on `onHide`.
    BackButton->OnClick.Replace(*this, [] { BackManager::Instance().Back(); });
}

void PVL_VIPPopup::PopulateIAPs() {
    for (const Ref<PVL_VIPPackge>& card : vipPackageElements) {
        if (card) card->GetNode().Destroy();
    }
    vipPackageElements.clear();

    vipPurchases = GameStatics::Data().VIPPurchases;
    const bool descending = FirebaseRemoteConfigClient::RemoteConfigValues::IAPOrderAscending;
    // Packs of equal `Order` stay as the game data lists them.
    std::ranges::stable_sort(vipPurchases, {}, [descending](const VIPPurchase& pack) {
        return descending ? -pack.Order : pack.Order;
    });
    const GameStatics& statics = *GameStatics::Instance();
    for (const VIPPurchase& pack : vipPurchases) {
        const auto storePrice = statics.StorePriceOf(pack.ProductId);
        if (!storePrice || !pack.Active) continue;
        auto& card = Layout::Instantiate<PVL_VIPPackge>("store/vip-pack", *VIPPackagesHolder);
        card.SetPackageStats(pack);
        // Replaces the price that `SetPackageStats` has just written from the game data alone.
        card.Price->SetText(PriceText(pack.Price, storePrice,
                                      FirebaseRemoteConfigClient::RemoteConfigValues::LocalizedCurrency));
        // The pack is captured by value, since the next rebuild replaces the list that `pack`
        // refers to.
        card.ButtonCallback = Guard([this, pack] { Buy(pack); });
        vipPackageElements.emplace_back(&card);
    }
    // With nothing on sale, the player is told so rather than shown an empty box, and the store is asked
    // again.
    Unavailable->SetActive(vipPackageElements.empty());
    if (vipPackageElements.empty()) {
        if (const auto purchaser = Purchaser::Instance()) purchaser->InitializePurchasing();
    }
    GameStatics::ForceRebuildLayoutImmediate(*LayoutToRebuild);
}

void PVL_VIPPopup::Buy(const VIPPurchase& pack) {
    GenericPopUp::ShowLoading(0.85f);
    Purchaser& purchaser = *Purchaser::Instance();
    purchaser.SuccessfulPurchaseCallback = [] { GenericPopUp::HideLoading(); };
    // Read before the purchase, because the callback runs when the new days may already count. A
    // player who was VIP before gets no reveal.
    const bool wasVip = PelvarPlayer::LocalStats().IsVIP();
    purchaser.SuccessfulPopupCallback = [wasVip] {
        const auto* layer = PVL_LevelThreeParent::Instance().Get();
        if (wasVip || !layer || !layer->VIPReveal) return;
        if (!layer->VIPReveal->IsShowing()) layer->VIPReveal->Show();
    };
    purchaser.BuyProductID(pack.ProductId);
}

}  // namespace Pelvar
