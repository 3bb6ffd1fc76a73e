#pragma once

#include "game/ui/layers/PVL_LevelThreePanel.h"
#include "records/ItemData.h"
#include "records/Purchases.h"

namespace Pelvar {

/// Sells places for more friends, for coins or for real money, when the limit stops the player.
/// `PVL_LevelThreeParent::Instance()->ReachedFriendsLimit->Show()`.
class PVL_ReachedFriendsLimit final : public PVL_LevelThreePanel {
public:
    /// One way to pay.
    struct FriendsSlot {
        Element<Button> Button;
        Element<Label> Price;
        Element<Label> Amount;
        /// Dimmed while the slots cost more than the player has.
        Element<Node> Graphics;
    };

    Element<Label> FriendsOverLimit{this, "FriendsLimitCount"};
    FriendsSlot InGameCoinsSlots{{this, "FriendsLimitCoinsButton"},
                                 {this, "FriendsLimitCoinsPrice"},
                                 {this, "FriendsLimitCoinsAmount"},
                                 {this, "FriendsLimitCoinsGraphics"}};
    FriendsSlot IAPSlots{{this, "FriendsLimitMoneyButton"},
                         {this, "FriendsLimitMoneyPrice"},
                         {this, "FriendsLimitMoneyAmount"},
                         {this, "FriendsLimitMoneyGraphics"}};
    Element<Button> CancelButton{this, "FriendsLimitCancel"};
    Element<Node> Packages{this, "FriendsLimitPackages"};
    Element<Node> LimitReached{this, "FriendsLimitReached"};

    void Show();

    void Awake() override;

private:
    static void BuyWithCoins(const FriendsSlotItem& slots);
    static void BuyWithMoney(const InAppPurchase& pack);
};

}  // namespace Pelvar
