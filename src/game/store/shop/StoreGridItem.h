#pragma once

#include <string>

#include "engine/gui/Widgets.h"
#include "game/foundation/Callbacks.h"
#include "game/foundation/Prelude.h"
#include "records/JDateTime.h"
#include "records/Stats.h"

namespace Pelvar {

/// The cell of one catalogue item: its look, price and badges, and either a rent or buy button or, once
/// owned, a select button with the time left. A layout may leave out any part; what is missing is skipped.
class StoreGridItem : public Component {
public:
    /// A tap on the cell.
    VoidCallback SelectionCallback;
    VoidCallback SelectButtonCallback;
    VoidCallback BuyButtonCallback;
    std::string ItemId;

    Element<Toggle> Cell{this, ".", Presence::Optional};
    Element<Image> ItemImage{this, "CellItemImage", Presence::Optional};
    Element<Node> StrikerShadow{this, "CellStrikerShadow", Presence::Optional};
    Element<Image> StrikerHighlight{this, "CellStrikerHighlight", Presence::Optional};
    Element<Node> ItemGameObject{this, "CellItem", Presence::Optional};
    Element<Node> PucksGameObject{this, "CellPucks", Presence::Optional};
    Element<Node> FrameGameObject{this, "CellFrame", Presence::Optional};
    Element<Node> BubbleGameObject{this, "CellBubble", Presence::Optional};
    Element<Node> NameColorGameObject{this, "CellNameColor", Presence::Optional};
    Element<Image> WhitePuck{this, "CellWhitePuck", Presence::Optional};
    Element<Image> BlackPuck{this, "CellBlackPuck", Presence::Optional};
    Element<Image> RedPuck{this, "CellRedPuck", Presence::Optional};
    Element<Label> NameText{this, "CellNameText", Presence::Optional};
    Element<Image> Bubble{this, "CellBubbleImage", Presence::Optional};
    Element<Shine> BubbleShine{this, "CellBubbleImage", Presence::Optional};
    Element<Image> Badge{this, "CellFrameBadge", Presence::Optional};
    Element<Image> Frame{this, "CellFrameImage", Presence::Optional};
    Element<Node> VIPItem{this, "CellVip", Presence::Optional};
    Element<Node> Limited{this, "CellLimited", Presence::Optional};
    Element<Label> Price{this, "CellPrice", Presence::Optional};
    Element<Label> CountDown{this, "CellCountDown", Presence::Optional};
    Element<Node> InstantBuyGameObject{this, "CellBuy", Presence::Optional};
    Element<Node> InstantSelectGameObject{this, "CellOwned", Presence::Optional};
    Element<Button> InstantBuyButton{this, "CellBuyButton", Presence::Optional};
    Element<Button> InstantSelectButton{this, "CellSelectButton", Presence::Optional};
    Element<Label> InstantSelectText{this, "CellSelectButton/Label", Presence::Optional};
    Element<Label> InstantBuyText{this, "CellBuyButton/Label", Presence::Optional};

    const Stats* ItemStats() const { return _itemStats; }
    /// Fills the whole cell. The look belongs to `GameStatics::AllData()`, which outlives every cell.
    void SetItemStats(const Stats& stats);
    bool IsBought() const { return _isBought; }
    void SetIsBought(bool bought);
    bool IsSelected() const { return _isSelected; }
    void SetIsSelected(bool selected);
    /// Counts down the time left of a rental.
    Step StartTimer();
    void ResetItem();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override { ResetItem(); }

private:
    void ShowPermanent();
    bool IsLockedForPlayer() const;
    void RestartTimer();

    const Stats* _itemStats = nullptr;
    Stats::Type _type = Stats::Type::Board;
    bool _isVIP = false;
    bool _isLimited = false;
    bool _isPermanentItem = false;
    bool _isBought = false;
    bool _isSelected = false;
    bool _started = false;
    Job _timer;
};

}  // namespace Pelvar
