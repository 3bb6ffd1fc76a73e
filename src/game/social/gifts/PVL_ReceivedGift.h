#pragma once

#include <string>

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "records/ProfileStats.h"

namespace Pelvar {

/// One page of the received gifts: a closed box that bobs until it is opened, and then what it held.
class PVL_ReceivedGift : public Component {
public:
    /// What a gift that is not a pack shows.
    static constexpr std::string_view InGameGift = "InGameGift";

    Element<Node> Box{this, "ReceivedBox"};
    Element<Image> Back{this, "ReceivedBoxBack"};
    Element<Image> Front{this, "ReceivedBoxFront"};
    Element<Image> Lid{this, "ReceivedBoxLid"};
    Element<Image> Glow{this, "ReceivedBoxGlow"};
    Element<Image> BoxShadow{this, "ReceivedBoxShadow"};
    Element<Node> Content{this, "ReceivedContent"};
    Element<Image> ContentIcon{this, "ReceivedContentIcon"};
    Element<Label> ContentAmount{this, "ReceivedContentAmount"};

    GiftInfo::Type GiftType = GiftInfo::Type::SystemGift;
    std::string GiftUID;
    std::string UserID;
    std::string SenderName;
    PVL_PlayerPicture::Details SenderPictureDetails;
    bool Opened = false;
    /// A friend, or one who has the player's request already: no add-friend button.
    bool IsFriend = false;
    /// Sent by the game itself.
    bool IsAdmin = false;

    const std::string& GiftProductId() const { return _productId; }
    void SetGiftProductId(std::string productId) { _productId = std::move(productId); }
    bool IsCoinGift() const { return _productId == InGameGift; }

    void OnEnable() override;
    void OnDisable() override { KillTweens(); }
    void NewColor();
    /// Unwraps the box and shows what it held: coins, or a pack's coins or VIP days.
    void Open();
    void Hover();
    void KillTweens();

private:
    std::string _productId{InGameGift};
};

}  // namespace Pelvar
