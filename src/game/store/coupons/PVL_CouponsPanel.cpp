/*
 * Claims coupon codes and shows what they grant, and keeps the list of special offer cards. The
 * button and the input field both lead to Redeem, which sends the cleaned code to the server; a
 * successful reply goes to ShowRedeemed, which fills and reveals the tiles. The result view has
 * its own entry on the back stack, so Continue or the back key ends in CloseRedeemed. The offers
 * are separate from this: adding or removing a card updates the list, its node and the empty
 * notice together.
 */
#include "game/store/coupons/PVL_CouponsPanel.h"

#include "base/Utf8.h"
#include "engine/gui/Layout.h"
#include "engine/tween/Tweens.h"
#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/store/coupons/GrantedItems.h"
#include "game/store/offers/PVL_SmallOffer.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/layers/HomeScreen.h"
#include "game/ui/layers/PVL_LevelTwoParent.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/popups/GenericPopUp.h"

namespace Pelvar {

namespace {

/// The home screen's badge on its coupons button.
void ShowBadge(bool shown) {
    HomeScreen::Get().ShowCouponsBadge(shown);
}

}  // namespace

REGISTER_COMPONENT(PVL_CouponsPanel);

// Gives null while the layer does not exist, so callers must check.
PVL_CouponsPanel* PVL_CouponsPanel::Find() {
    const auto layer = PVL_LevelTwoParent::Instance();
    return layer ? layer->CouponsPanel.Get() : nullptr;
}

void PVL_CouponsPanel::Awake() {
    RedeemButton->OnClick.Add(*this, [this] { Redeem(); });
    InputField->OnSubmit.Add(*this, [this](const std::string&) { Redeem(); });
    ContinueButton->OnClick.Add(*this, [] { BackManager::Instance().Back(); });
    // Opening the panel counts as seeing the offers, which is why AddOffer lights the badge only
    // while the panel is closed.
    OnPanelShow.Add(*this, [] { ShowBadge(false); });
    // Reads the list rather than assuming it is empty, so cards added before this runs keep the
    // notice hidden.
    NoOffers->SetActive(_smallOffers.empty());
    _redeemedView->SetActive(false);
}

void PVL_CouponsPanel::AddOffer(const MergedOffer& offer, JDateTime endDate) {
    PVL_SmallOffer* card = nullptr;
    {
        // Filled before it wakes: a card without its offer takes itself away.
        const ActivationHold hold;
        card = &Layout::Instantiate<PVL_SmallOffer>("store/small-offer", *OffersParent);
        card->GetNode().SetActive(false);
    }
    card->GetNode().SetLocalScale(0.95f);
    card->GetNode().Name = "CouponOffer-" + offer.OfferId;
    // The card stays inactive until its offer is set and it is listed; only then is it activated.
    card->SetOffer(offer, endDate);
    _smallOffers.emplace_back(card);
    card->GetNode().SetActive(true);
    NoOffers->SetActive(false);
    ShowBadge(!IsShowing());
}

void PVL_CouponsPanel::RemoveOffer(PVL_SmallOffer& card) {
    // The card leaves the list before its node is destroyed, so the list holds no destroyed card.
    // Matching is by address, so another card of the same offer stays.
    std::erase_if(_smallOffers, [&card](const Ref<PVL_SmallOffer>& listed) { return listed.Get() == &card; });
    card.GetNode().Destroy();
    NoOffers->SetActive(_smallOffers.empty());
}

void PVL_CouponsPanel::RemoveOffersOf(const std::string& offerId) {
    // A copy: each removal changes the list.
    for (const Ref<PVL_SmallOffer>& card : std::vector(_smallOffers)) {
        if (card && card->Offer() && card->Offer()->OfferId == offerId) RemoveOffer(*card);
    }
}

void PVL_CouponsPanel::Redeem() {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    // Spaces around the code and its letter case do not matter: " AbC " is sent as "abc". An entry
    // of spaces alone gets the warning and no request.
    const std::string code = base::ToLower(base::Trim(InputField->Text()));
    if (code.empty()) return FeedbackManager::InputFieldWarning(*InputField);
    GenericPopUp::ShowLoading(0.85f);
    // Read before the request, because the coupon itself may make the player VIP, and the reveal
    // depends on the state before it.
    const bool wasVip = PelvarPlayer::LocalStats().IsVIP();
    // The server's banner tells what was wrong; the code stays for correcting.
    PelvarCloudMethods::ClaimCoupon(code, Guard([this, wasVip](const CouponInfo& coupon) {
                                        GenericPopUp::HideLoading();
                                        ShowRedeemed(coupon, wasVip);
                                    }),
                                    Guard([](int) { GenericPopUp::HideLoading(); }));
}

void PVL_CouponsPanel::ShowRedeemed(const CouponInfo& coupon, bool wasVip) {
    // Continue only asks the back manager to go back, so this entry is what makes it close the
    // result view instead of the panel.
    BackManager::RegisterBack(Guard([this] { CloseRedeemed(); }), this);
    ContinueButton->SetActive(true);
    _redeemedView->SetActive(true);
    // This group and _redeemedView name the same layout element, so the fade covers the whole
    // result view, tiles included.
    RedeemedBackgroundImage->SetAlpha(0);
    Tweens::Fade(*RedeemedBackgroundImage, 1, 0.25f).SetEase(AnimationCurves::STANDARD_EASE_IN());
    const std::vector<Ref<PVL_CouponsItem>> tiles(CouponsItems.begin(), CouponsItems.end());
    RevealTiles(ShowGrantedItems(coupon.Items, tiles, wasVip));
    InputField->SetText("");
}

// The tiles go at once, which also stops coin launches through their OnDisable. The view itself
// stays active until its fade ends, or the fade would not be seen.
void PVL_CouponsPanel::CloseRedeemed() {
    ContinueButton->SetActive(false);
    for (const Ref<PVL_CouponsItem>& tile : CouponsItems) tile->GetNode().SetActive(false);
    Tweens::Fade(*RedeemedBackgroundImage, 0, 0.25f)
        .SetEase(AnimationCurves::STANDARD_EASE_IN())
        .OnComplete(*this, [this] { _redeemedView->SetActive(false); });
}

}  // namespace Pelvar
