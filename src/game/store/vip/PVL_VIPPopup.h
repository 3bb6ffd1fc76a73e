#pragma once

#include <vector>

#include "engine/gui/Widgets.h"
#include "game/foundation/Callbacks.h"
#include "game/ui/layers/PVL_LevelThreePanel.h"
#include "records/Purchases.h"

namespace Pelvar {

class PVL_VIPPackge;

/// Sells VIP days for real money. Every screen that meets a VIP-only feature opens it:
/// `PVL_LevelThreeParent::Instance()->VIPPopup->Show()`.
class PVL_VIPPopup : public PVL_LevelThreePanel {
public:
    Element<Button> BackButton{this, "VIPPopupClose"};
    Element<Node> VIPPackagesHolder{this, "VIPPackagesHolder"};
    Element<Node> LayoutToRebuild{this, "Holder"};
    Element<Node> Unavailable{this, "VIPPopupUnavailable"};

    /// `onHide` runs once the back key or a button has closed it.
    void Show(VoidCallback onHide = {});

    void Awake() override;

private:
    void PopulateIAPs();
    void Buy(const VIPPurchase& pack);

    std::vector<VIPPurchase> vipPurchases;
    std::vector<Ref<PVL_VIPPackge>> vipPackageElements;
};

}  // namespace Pelvar
