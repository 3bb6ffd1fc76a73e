#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"
#include "game/ui/back/BackLock.h"
#include "records/Purchases.h"

namespace Pelvar {

class PVL_CoinsPackage;
class PVL_VIPPackge;

/// The gifts tab of the player card: the coin gift, which costs coins and goes once a day to each player,
/// and coin and VIP packs bought for the player. A gift that went out is wrapped into a box, and the tab
/// closes through the back stack.
class MiniProfileGifts : public Component {
public:
    Element<ScrollView> Scroll{this, "GiftScroll"};
    Element<Toggle> VIPToggle{this, "GiftVIPToggle"};
    Element<Toggle> CoinsToggle{this, "GiftCoinsToggle"};
    Element<Node> VIPContent{this, "GiftVIPContent"};
    Element<Node> VIPBlankListElement{this, "GiftVIPBlank"};
    Element<Node> CoinsContent{this, "GiftCoinsContent"};
    Element<Label> InGameGiftAmount{this, "InGameGiftAmount"};
    Element<Node> InGameGiftButton{this, "InGameGiftButton"};
    Element<Button> InGameGiftPress{this, "InGameGiftPress"};
    Element<Node> BlankListElement{this, "GiftCoinsBlank"};
    Element<CanvasGroup> ListCanvasGroup{this, "GiftLists"};
    Element<CanvasGroup> BoxCanvasGroup{this, "GiftBox"};

    struct BoxElements {
        Element<Node> Look;
        Element<Image> BackEmpty;
        Element<Image> BackFilled;
        Element<Image> Glow;
        Element<Node> Slot;
        Element<Image> Front;
        Element<Image> Lid;
    };
    BoxElements Box{{this, "GiftBoxLook"}, {this, "GiftBoxBackEmpty"}, {this, "GiftBoxBackFilled"},
                    {this, "GiftBoxGlow"}, {this, "GiftBoxSlot"},      {this, "GiftBoxFront"},
                    {this, "GiftBoxLid"}};

    /// Fills the tab for that player; the card then turns one of the toggles on.
    void Reset(const std::string& userId);
    void ChangeTab(bool value);
    /// Wraps the card or button that was just given.
    void SelectPackage(Node& package);

    const std::vector<Ref<PVL_CoinsPackage>>& CoinsPackageElements() const { return _coinsPackageElements; }
    const std::vector<Ref<PVL_VIPPackge>>& VIPPackageElements() const { return _vipPackageElements; }

private:
    struct Placement {
        Vec2 AnchorMin, AnchorMax, Pivot, AnchoredPosition, SizeDelta;
    };

    void BuildPackLists();
    void SendCoinGift();
    void GiftPack(const std::string& productId, Node& card);
    Step Wrap(Ref<Node> package, Ref<Node> spacer);

    std::string _userId;
    std::vector<InAppPurchase> _inAppPurchases;
    std::vector<Ref<PVL_CoinsPackage>> _coinsPackageElements;
    std::vector<VIPPurchase> _vipPurchases;
    std::vector<Ref<PVL_VIPPackge>> _vipPackageElements;
    /// Where the coin gift button sat in its list, while it is in the box.
    std::optional<Placement> _giftButtonPlacement;
    BackLock _backLock;
    Job _wrapping;
};

}  // namespace Pelvar
