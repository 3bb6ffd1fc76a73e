#pragma once

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// The gift box that opens over the results when a bonus has been granted.
class ResultsPanelRewardeds : public Component {
public:
    /// Afterwards `coins` counts from `oldValue` up by the reward.
    void Show(int rewardValue, int oldValue, Label& coins);

private:
    Step Play();
    void Appear() const;
    void Open() const;
    void Hide() const;
    void Finish() const;

    Element<CanvasGroup> ResultMenuHolder{this, "Scalar"};
    Element<CanvasGroup> GiftBoxHolder{this, "GiftBoxHolder"};
    Element<Image> BoxLid{this, "BoxLid"};
    Element<Node> EntireBox{this, "EntireBox"};
    Element<Image> GlowImage{this, "GlowImage"};
    Element<Image> BackGroundGlow{this, "BackGroundGlow"};
    Element<Label> RewardText{this, "RewardText"};
    Element<Node> RewardObject{this, "RewardObject"};

    Ref<Label> _coins;
    int _rewardValue = 0;
    int _oldValue = 0;
};

}  // namespace Pelvar
