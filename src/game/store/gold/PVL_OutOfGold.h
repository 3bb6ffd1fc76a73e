#pragma once

#include <vector>

#include "engine/gui/Widgets.h"
#include "game/ui/layers/PVL_LevelThreePanel.h"
#include "records/Purchases.h"

namespace Pelvar {

class PVL_CoinsPackage;

/// Opens wherever the coins do not reach: it sells coin packs for real money and coins for a rewarded
/// video. `PVL_LevelThreeParent::Instance()->OutOfGoldPanel->Show()`.
class PVL_OutOfGold final : public PVL_LevelThreePanel {
public:
    Element<Label> WatchAdValue{this, "OutOfGoldAdValue"};
    Element<Button> WatchAdOption{this, "OutOfGoldWatchAd"};
    Element<Node> Scroll{this, "OutOfGoldPacks"};

    void Show();
    /// Called when a rewarded video has loaded.
    void UpdateAdButtonInteractable();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PopulateIAPs();
    void Buy(const InAppPurchase& pack);
    void WatchAd();

    std::vector<InAppPurchase> inAppPurchases;
    std::vector<Ref<PVL_CoinsPackage>> coinsPackageElements;
};

}  // namespace Pelvar
