#include "game/store/coupons/PVL_CouponsPanel.h"

#include "base/Utf8.h"
#include "engine/tween/Tweens.h"
#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/store/coupons/GrantedItems.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/popups/GenericPopUp.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_CouponsPanel);

void PVL_CouponsPanel::Awake() {
    RedeemButton->OnClick.Add(*this, [this] { Redeem(); });
    InputField->OnSubmit.Add(*this, [this](const std::string&) { Redeem(); });
    ContinueButton->OnClick.Add(*this, [] { BackManager::Instance().Back(); });
    NoOffers->SetActive(true);
    _redeemedView->SetActive(false);
}

void PVL_CouponsPanel::Redeem() {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    const std::string code = base::ToLower(base::Trim(InputField->Text()));
    if (code.empty()) return FeedbackManager::InputFieldWarning(*InputField);
    GenericPopUp::ShowLoading(0.85f);
    const bool wasVip = PelvarPlayer::LocalStats().IsVIP();
    // The server's banner tells what was wrong; the code stays for correcting.
    PelvarCloudMethods::ClaimCoupon(code, Guard([this, wasVip](const CouponInfo& coupon) {
                                        GenericPopUp::HideLoading();
                                        ShowRedeemed(coupon, wasVip);
                                    }),
                                    Guard([](int) { GenericPopUp::HideLoading(); }));
}

void PVL_CouponsPanel::ShowRedeemed(const CouponInfo& coupon, bool wasVip) {
    BackManager::RegisterBack(Guard([this] { CloseRedeemed(); }), this);
    ContinueButton->SetActive(true);
    _redeemedView->SetActive(true);
    RedeemedBackgroundImage->SetAlpha(0);
    Tweens::Fade(*RedeemedBackgroundImage, 1, 0.25f).SetEase(AnimationCurves::STANDARD_EASE_IN());
    const std::vector<Ref<PVL_CouponsItem>> tiles(CouponsItems.begin(), CouponsItems.end());
    RevealTiles(ShowGrantedItems(coupon.Items, tiles, wasVip));
    InputField->SetText("");
}

void PVL_CouponsPanel::CloseRedeemed() {
    ContinueButton->SetActive(false);
    for (const Ref<PVL_CouponsItem>& tile : CouponsItems) tile->GetNode().SetActive(false);
    Tweens::Fade(*RedeemedBackgroundImage, 0, 0.25f)
        .SetEase(AnimationCurves::STANDARD_EASE_IN())
        .OnComplete(*this, [this] { _redeemedView->SetActive(false); });
}

}  // namespace Pelvar
