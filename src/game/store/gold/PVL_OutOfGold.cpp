/*
 * Offers a player short of coins a rewarded video or coin packs. Show sets up the video button,
 * rebuilds the pack cards from the current game data and store prices, and then opens the panel
 * with a warning. A card's click leads to Buy and so to the shared Purchaser, while the video
 * button leads to WatchAd. While the panel is enabled, a newly loaded video updates that button.
 */
#include "game/store/gold/PVL_OutOfGold.h"

#include <algorithm>

#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/services/config/FirebaseRemoteConfigClient.h"
#include "game/store/ads/AdReward.h"
#include "game/store/ads/MediationAdvertismentsBase.h"
#include "game/store/purchase/Purchaser.h"
#include "game/store/shop/PVL_CoinsPackage.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"
#include "records/Prices.h"

namespace Pelvar {
namespace {

using RemoteValues = FirebaseRemoteConfigClient::RemoteConfigValues;

}  // namespace

REGISTER_COMPONENT(PVL_OutOfGold);

void PVL_OutOfGold::Awake() {
    WatchAdOption->OnClick.Add(*this, [this] { WatchAd(); });
}

void PVL_OutOfGold::OnEnable() {
    MediationAdvertismentsBase::RewardedAdLoadedCallback.Replace(*this,
                                                                 [this] { UpdateAdButtonInteractable(); });
}

void PVL_OutOfGold::OnDisable() {
    MediationAdvertismentsBase::RewardedAdLoadedCallback.Remove(*this);
}

void PVL_OutOfGold::Show() {
    // A second call while the panel is open would repeat the sound and the warning and rebuild the
    // cards under the player's finger.
    if (IsShowing()) return;
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::Error);
    WatchAdValue->SetText(Extensions::ToKFormat(AdReward::MostCoins()));
    WatchAdOption->SetActive(AdReward::CanWatch());
    // WatchAd switches the button off, so a panel opened again has to switch it back on.
    WatchAdOption->SetInteractable(true);
    PopulateIAPs();
    FeedbackManager::Instance()->ShowFaliure(Feedback::FeedbackType::Warning,
                                             Translation::Get("Insufficient-Money-Title"));
    ShowWithBack();
}

void PVL_OutOfGold::UpdateAdButtonInteractable() {
    WatchAdOption->SetInteractable(AdReward::CanWatch());
}

void PVL_OutOfGold::PopulateIAPs() {
    for (const Ref<PVL_CoinsPackage>& card : coinsPackageElements) {
        // A card may already be gone, so the reference is tested before its node is destroyed.
        if (card) card->GetNode().Destroy();
    }
    coinsPackageElements.clear();

    // Sorting works on a copy and leaves the shared game data in its own order. Packs with equal
    // Order keep their relative places.
    inAppPurchases = GameStatics::Data().InAppPurchases;
    const bool descending = RemoteValues::IAPOrderAscending;
    std::ranges::stable_sort(inAppPurchases, {}, [descending](const InAppPurchase& pack) {
        return descending ? -pack.Order : pack.Order;
    });
    const GameStatics& statics = *GameStatics::Instance();
    for (const InAppPurchase& pack : inAppPurchases) {
        const auto storePrice = statics.StorePriceOf(pack.ProductId);
        // A pack gets a card only if it is active and the store has given a price for its product.
        if (!storePrice || !pack.Active) continue;
        auto& card = Layout::Instantiate<PVL_CoinsPackage>("store/coin-pack", *Scroll);
        card.GetNode().Name = "OutOfGold-" + pack.ProductId;
        card.SetInAppPurchaseStats(pack);
        card.Price->SetText(PriceText(pack.Price, storePrice, RemoteValues::LocalizedCurrency));
        // The pack is captured by value, since the list it comes from is replaced the next time
        // the cards are built.
        card.ButtonCallback = Guard([this, pack] { Buy(pack); });
        coinsPackageElements.emplace_back(&card);
    }
}

void PVL_OutOfGold::Buy(const InAppPurchase& pack) {
    GameStatics::GeneralDebugLogger.Log("PVL_OutOfGold:PopulateIAPs: (IAP) Trying to buy " + pack.ProductId);
    GenericPopUp::ShowLoading(0.85f);
    Purchaser& purchaser = *Purchaser::Instance();
    purchaser.SuccessfulPurchaseCallback = [] { GenericPopUp::HideLoading(); };
    purchaser.BuyProductID(pack.ProductId);
}

void PVL_OutOfGold::WatchAd() {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    // Stops a second press from asking for another video; the loaded callback or the next Show can
    // enable the button again.
    WatchAdOption->SetInteractable(false);
    AdReward::Watch();
}

}  // namespace Pelvar
