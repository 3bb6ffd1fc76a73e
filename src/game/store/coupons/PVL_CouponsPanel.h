#pragma once

#include <vector>

#include "engine/gui/Widgets.h"
#include "game/foundation/records/FunctionReplies.h"
#include "game/store/coupons/PVL_CouponsItem.h"
#include "game/ui/layers/PVL_LevelTwoPanel.h"

namespace Pelvar {

/// Where a player types a coupon code and sees what it grants.
class PVL_CouponsPanel final : public PVL_LevelTwoPanel {
public:
    void Awake() override;

    /// After the server's answer, with whether the player was VIP when asking.
    void ShowRedeemed(const CouponInfo& coupon, bool wasVip);

private:
    void Redeem();
    void CloseRedeemed();

    Element<InputField> InputField{this, "CouponInput"};
    Element<Button> RedeemButton{this, "RedeemButton"};
    Element<Node> _redeemedView{this, "CouponRedeemed"};
    Element<CanvasGroup> RedeemedBackgroundImage{this, "CouponRedeemed"};
    Element<Button> ContinueButton{this, "CouponContinue"};
    Element<Node> NoOffers{this, "NoOffers"};
    Elements<PVL_CouponsItem> CouponsItems{this, "CouponTiles/*"};
};

}  // namespace Pelvar
