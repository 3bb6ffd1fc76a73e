#include "game/store/vip/PVL_VIPPackge.h"

#include <fmt/format.h>

#include "game/foundation/Extensions.h"
#include "game/foundation/HexColor.h"
#include "records/Prices.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_VIPPackge);

void PVL_VIPPackge::Awake() {
    PurchaseButton->OnClick.Replace(*this, [this] { Call(ButtonCallback); });
}

void PVL_VIPPackge::SetPackageStats(const VIPPurchase& pack) {
    _pack = pack;
    Value->Follow([days = pack.Amount] { return Extensions::ToAbsoluteDays(days); }, true);
    Price->SetText(PriceText(pack.Price, std::nullopt, false));
    DiscountBadge->SetActive(pack.HasDiscount());
    // The sign follows the number, as on the coin packs and the renewals.
    DiscountValue->SetText(fmt::format("{}<size=25>%</size>", pack.Discount));
    // A colour that does not parse leaves the card clear.
    if (!pack.Color.empty())
        Background->SetColor(HexColor::HexToColor(pack.Color).value_or(Color{0, 0, 0, 0}));
}

}  // namespace Pelvar
