#pragma once

#include <string>

#include "engine/gui/Widgets.h"
#include "engine/tween/Sequence.h"
#include "game/ui/popups/CanvasHold.h"
#include "game/ui/rewards/PVL_ItemPrefab.h"
#include "records/JDateTime.h"

namespace Pelvar {

/// Presents a reward that has just been granted: a gift box slides up and unwraps, and the reward rises out
/// of it. A new show starts again from the wrapped box.
class GenericRewardBox : public Component {
public:
    enum class GenericRewardType { Coins, Item, Striker, Puck, VIP };

    /// Coins or VIP days.
    void Show(GenericRewardType rewardType, int amount, const std::string& reason);
    /// An item, with the time for which it is the player's.
    void Show(GenericRewardType rewardType, JDateTime itemEndDate, const Stats& itemStats,
              const std::string& reason);
    void Hide();

    void Awake() override;

private:
    void Open(const std::string& reason);
    void Rest();
    Tween Unwrap();
    void Continue();

    Element<Image> _background{this, "RewardDimmer"};
    Element<Node> _blur{this, "RewardBlur"};
    Element<Node> _box{this, "GiftBox"};
    Element<Node> _wrap{this, "Wrap"};
    Element<Image> _lid{this, "Lid"};
    Element<Image> _glow{this, "Glow"};
    Element<Node> _dust{this, "Dust"};
    Element<Label> _title{this, "RewardReason"};
    Element<PVL_ItemPrefab> _package{this, "Package"};
    Element<Button> _continueButton{this, "RewardContinue"};
    Element<CanvasGroup> _continueGroup{this, "RewardContinue"};

    CanvasHold _canvasHold;
    Sequence _timeline;
};

}  // namespace Pelvar
