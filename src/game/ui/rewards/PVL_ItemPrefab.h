#pragma once

#include <string>

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"
#include "records/Stats.h"

namespace Pelvar {

/// The cell of one reward: coins, VIP days or an item. Its layout is "ui/reward-cell".
class PVL_ItemPrefab : public Component {
public:
    struct Reward {
        /// Coins or days.
        int Amount = 0;
        /// A `GenericRewardBox::GenericRewardType`: 0 coins, 1 an item, 4 VIP days.
        int RewardType = 0;
        /// The item's record in the catalogue.
        const Stats* ItemStats = nullptr;
        Stats::Type StatsType = Stats::Type::Striker;
    };

    void SetItem(const Reward& reward);
    /// Shows `sprite` or, without one, the item's own look.
    void SetItem(const Stats* itemStats, Stats::Type statsType, const Sprite& sprite, bool hasBackground,
                 const std::string& amount);
    /// For a count that runs on it.
    Label& AmountLabel() const { return *_amount; }

private:
    void ShowLook(const Stats& itemStats, Stats::Type statsType);

    Element<Node> _background{this, "CellGround"};
    Elements<Node> _looks{this, "Look/*"};
    Element<Image> _item{this, "Item"};
    Element<Node> _pucks{this, "Pucks"};
    Element<Image> _whitePuck{this, "WhitePuck"};
    Element<Image> _blackPuck{this, "BlackPuck"};
    Element<Image> _redPuck{this, "RedPuck"};
    Element<Image> _frame{this, "Frame"};
    Element<Image> _badge{this, "Badge"};
    Element<Image> _bubble{this, "Bubble"};
    Element<Shine> _bubbleShine{this, "Bubble"};
    Element<Label> _nameColorText{this, "NameColor"};
    Element<Label> _amount{this, "Amount"};
};

}  // namespace Pelvar
