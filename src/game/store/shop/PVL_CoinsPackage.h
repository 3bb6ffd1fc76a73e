#pragma once

#include "engine/gui/Widgets.h"
#include "game/foundation/Callbacks.h"
#include "game/foundation/Prelude.h"
#include "records/Purchases.h"

namespace Pelvar {

/// The card of one coin pack for real money: the coins with their bonus, and the price.
class PVL_CoinsPackage : public Component {
public:
    /// Run by the buy button.
    VoidCallback ButtonCallback;
    Element<Button> PurchaseButton{this, "CoinPackBuy", Presence::Optional};
    Element<Image> BadgeColorImage{this, "CoinPackBadge", Presence::Optional};
    Element<Image> Color{this, "CoinPackColor", Presence::Optional};
    Element<Label> Value{this, "CoinPackValue", Presence::Optional};
    Element<Label> Price{this, "CoinPackPrice", Presence::Optional};
    Element<Node> Shine{this, "CoinPackShine", Presence::Optional};
    Element<Node> Bulbs{this, "CoinPackBulbs", Presence::Optional};
    Element<Node> DiscountRibbon{this, "CoinPackRibbon", Presence::Optional};
    Element<Label> DiscountValue{this, "CoinPackRibbonValue", Presence::Optional};
    Element<Label> OldValue{this, "CoinPackOldValue", Presence::Optional};

    void Start() override;

    const InAppPurchase& InAppPurchaseStats() const { return _pack; }
    /// Fills the card, with the price of the game data.
    void SetInAppPurchaseStats(const InAppPurchase& pack);

private:
    InAppPurchase _pack;
};

}  // namespace Pelvar
