#pragma once

#include "engine/gui/Widgets.h"
#include "game/foundation/Callbacks.h"
#include "game/foundation/Prelude.h"
#include "records/Purchases.h"

namespace Pelvar {

/// One VIP pack for real money: its days, its price and its discount.
class PVL_VIPPackge : public Component {
public:
    /// Run by the buy button.
    VoidCallback ButtonCallback;
    Element<Button> PurchaseButton{this, "VIPPackBuy"};
    Element<Image> Background{this, "VIPPackBackground"};
    Element<Label> Value{this, "VIPPackDays"};
    Element<Label> Price{this, "VIPPackPrice"};
    Element<Node> DiscountBadge{this, "VIPPackDiscount"};
    Element<Label> DiscountValue{this, "VIPPackDiscountValue"};

    void Awake() override;

    const VIPPurchase& PackageStats() const { return _pack; }
    /// Fills the card, with the price of the game data.
    void SetPackageStats(const VIPPurchase& pack);

private:
    VIPPurchase _pack;
};

}  // namespace Pelvar
