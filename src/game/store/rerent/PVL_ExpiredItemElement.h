#pragma once

#include <string>

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"
#include "records/ItemData.h"

namespace Pelvar {

class PVL_RerentPopup;

/// One ended rental in the re-rent popup, renewable on its own at the catalogue price.
class PVL_ExpiredItemElement : public Component {
public:
    Element<Node> ExpiredIcon{this, "ExpiredIcon"};
    Element<Label> ExpiredTitleText{this, "ExpiredTitle"};
    Element<Label> PriceText{this, "ExpiredPrice"};
    Element<Label> RenewedText{this, "ExpiredRenewed"};
    Element<Button> RenewButton{this, "ExpiredRenew"};
    Element<Button> GoToStoreButton{this, "ExpiredToStore"};
    Element<Node> StrikerItem{this, "ExpiredStriker"};
    Element<Image> StrikerImage{this, "ExpiredStrikerImage"};
    Element<Image> StrikerHighlight{this, "ExpiredStrikerHighlight"};
    Element<Node> PucksItem{this, "ExpiredPucks"};
    Element<Image> RedPuckImage{this, "ExpiredRedPuck"};
    Element<Image> BlackPuckImage{this, "ExpiredBlackPuck"};
    Element<Image> WhitePuckImage{this, "ExpiredWhitePuck"};
    Element<Node> GiftItem{this, "ExpiredGift"};
    Element<Image> GiftImage{this, "ExpiredGiftImage"};

    Ref<PVL_RerentPopup> RerentPopup;

    /// False, and nothing shown, for an id without a catalogue item or a look of a renewable kind.
    bool SetItem(const std::string& itemId, Action goToStore);
    /// Renewed, alone or with the others.
    void Rented();

    const std::string& ItemId() const { return _itemId; }
    int Price() const { return static_cast<int>(_item.Price); }
    bool IsRenewed() const { return _renewed; }

private:
    void Renew();
    void Renewed();

    std::string _itemId;
    Item _item;
    Stats::Type _type = Stats::Type::Striker;
    bool _renewed = false;
};

}  // namespace Pelvar
