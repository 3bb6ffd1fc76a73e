#pragma once

#include <vector>

#include "engine/gui/Widgets.h"
#include "game/store/coupons/PVL_CouponsItem.h"
#include "game/ui/layers/PVL_LevelTwoPanel.h"
#include "records/FunctionReplies.h"
#include "records/JDateTime.h"

namespace Pelvar {

class PVL_SmallOffer;
struct MergedOffer;

/// Where a player types a coupon code and sees what it grants. Below the code, it lists the special offers
/// that run now, a card each.
class PVL_CouponsPanel final : public PVL_LevelTwoPanel {
public:
    /// The home scene's, if it has one.
    static PVL_CouponsPanel* Find();

    void Awake() override;

    /// After the server's answer, with whether the player was VIP when asking.
    void ShowRedeemed(const CouponInfo& coupon, bool wasVip);

    /// Lists a card for the offer, last. The home screen's coupons badge shows unless this panel is open.
    void AddOffer(const MergedOffer& offer, JDateTime endDate);
    /// The card goes for good.
    void RemoveOffer(PVL_SmallOffer& card);
    /// Takes away the cards of a bought offer.
    void RemoveOffersOf(const std::string& offerId);
    const std::vector<Ref<PVL_SmallOffer>>& SmallOffers() const { return _smallOffers; }

private:
    void Redeem();
    void CloseRedeemed();

    Element<InputField> InputField{this, "CouponInput"};
    Element<Button> RedeemButton{this, "RedeemButton"};
    Element<Node> _redeemedView{this, "CouponRedeemed"};
    Element<CanvasGroup> RedeemedBackgroundImage{this, "CouponRedeemed"};
    Element<Button> ContinueButton{this, "CouponContinue"};
    Element<Node> NoOffers{this, "NoOffers"};
    Element<Node> OffersParent{this, "CouponOffers"};
    Elements<PVL_CouponsItem> CouponsItems{this, "CouponTiles/*"};
    std::vector<Ref<PVL_SmallOffer>> _smallOffers;
};

}  // namespace Pelvar
