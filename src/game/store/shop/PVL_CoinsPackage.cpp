/*
 * Fills the card of a coin pack from its data and passes taps on its button to the owner's
 * callback. Each widget is optional, so a layout may leave out what it does not show.
 */
#include "game/store/shop/PVL_CoinsPackage.h"

#include <cmath>

#include "base/Format.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/HexColor.h"
#include "records/Prices.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_CoinsPackage);

void PVL_CoinsPackage::Start() {
    // The callback is read at the tap, so the owner may set it after this has run.
    if (PurchaseButton) PurchaseButton->OnClick.Replace(*this, [this] { Call(ButtonCallback); });
}

void PVL_CoinsPackage::SetInAppPurchaseStats(const InAppPurchase& pack) {
    _pack = pack;
    // The discount is a factor: 0.75 shows the ribbon with 25%, and 1 hides it.
    const bool bonus = pack.Discount < 1;
    if (DiscountRibbon) DiscountRibbon->SetActive(bonus);
    if (OldValue) {
        OldValue->SetActive(bonus);
        OldValue->SetText(Extensions::ToKFormat(pack.Amount));
    }
    if (DiscountValue) {
        const int percent = static_cast<int>(std::ceil((1.0f - pack.Discount) * 100.0f));
        DiscountValue->SetText(base::Format("{0}<size=20>%</size>", percent));
    }
    if (Value) Value->SetText(Extensions::ToFullFormat(pack.DiscountedAmount()));
    if (Price) Price->SetText(PriceText(pack.Price, std::nullopt, false));
    if (Bulbs) Bulbs->SetActive(pack.Shine);
    if (Shine) Shine->SetActive(pack.Shine);
    if (BadgeColorImage && !pack.BadgeColor.empty()) {
        // A colour that cannot be read becomes fully transparent.
        const engine::Color tint = HexColor::HexToColor(pack.BadgeColor).value_or(engine::Color{0, 0, 0, 0});
        BadgeColorImage->SetColor(tint);
        if (Color) Color->SetColor(tint);
    }
}

}  // namespace Pelvar
