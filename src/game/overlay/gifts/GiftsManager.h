#pragma once

#include <string>

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"
#include "hosted/rooms/CallInfo.h"

namespace hosted {
class NetworkView;
}

namespace Pelvar {

class PlayerGiftElement;
class StoreGridItem;
struct GiftStats;
struct Item;

/// The gifts menu of a match: gifts are rented or bought there with coins, and those owned are thrown at
/// another player, on every device.
class GiftsManager : public Component {
public:
    /// The gifts on offer, the owned ones first.
    void PopulateGifts();
    /// The other players at the table now.
    void PopulatePlayers();
    /// After a purchase.
    void RefreshGridItems();
    void SendGift(const std::string& giftId, int giver, int receiver);
    void SendGiftViaRPC(const std::string& giftId, int giver, int receiver, const hosted::CallInfo& call);

    void Start() override;

private:
    void SetRentButton(const Item& item, const GiftStats& look);
    void Select(StoreGridItem& cell);
    void UnSelect();
    void UpdateSendButton();
    void MoveOwnedFirst() const;
    void Throw(const GiftStats& look, int giver, int receiver) const;

    Element<Node> GiftsHolder{this, "GiftGrid"};
    Element<Node> PlayersHolder{this, "GiftPlayers"};
    Element<Button> SendGiftButton{this, "GiftSend"};
    Element<Node> NoPlayers{this, "GiftNoPlayers"};

    Ref<hosted::NetworkView> _view;
    Ref<StoreGridItem> SelectedGridItem;
    Ref<PlayerGiftElement> SelectedPlayerElement;
};

}  // namespace Pelvar
