#pragma once

#include <vector>

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"
#include "game/foundation/Unlockables.h"
#include "game/ui/rewards/PVL_ItemPrefab.h"
#include "records/Stats.h"

namespace Pelvar {

/// The tile of one granted reward: VIP days, coins, a striker, a set of pucks or a gift. Its layout is
/// "store/coupon-tile". Coins count up, and small coins fly from the tile to the coin counter.
class PVL_CouponsItem final : public Component {
public:
    /// How many small coins fly for one grant of coins.
    static constexpr int SmallCoinsCount = 25;

    void SetVIP(int days);
    void SetCoins(int amount);
    /// `days` is -1 for an item that is the player's for good.
    void SetStriker(int days, const StrikerStats& striker);
    void SetPucks(int days, const PucksStats& pucks);
    void SetGift(int days, const GiftStats& gift);

    /// The part that slides in, and the opacity of the whole tile.
    Node& AnimatedPart() const { return _look->GetNode(); }
    CanvasGroup& Opacity() const { return *_opacity; }
    /// The coins made for the flight, which are made once and used again.
    int SmallCoinsMade() const { return static_cast<int>(_smallCoins.size()); }

    /// The number of steps of the count from 0 to `amount`, and so of the flight: 0 for 10 coins or fewer.
    static int CountSteps(int amount);

    void OnDisable() override;

private:
    void ShowItem(const Stats* stats, Stats::Type type, const Sprite& sprite, const std::string& amount);
    void PrepareSmallCoins();
    Step FlySmallCoins(int amount);

    Element<PVL_ItemPrefab> _look{this, "RewardCell"};
    Element<CanvasGroup> _opacity{this, "."};
    Element<Node> _smallCoinsParent{this, "SmallCoins"};
    std::vector<Ref<Node>> _smallCoins;
    Job _smallCoinsRoutine;
};

}  // namespace Pelvar
