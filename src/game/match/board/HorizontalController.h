#pragma once

#include "game/match/board/DragSound.h"

namespace Pelvar {

/// Lets the player on turn slide the striker along the base line, and sets the sliders' look for each turn.
class HorizontalController : public Component {
public:
    static const Ref<HorizontalController>& Instance();

    /// A drag of the knob is in progress.
    bool CanPull = false;

    /// Brightens the slider of the seat on turn and dims the previous seat's.
    void TurnOffOtherPlayer();
    /// Switches the glow of the slider of the seat on turn, and sends its knob back to the middle.
    void SetTurnGlow(bool active);
    void ResetSliderStrike();
    /// The sliders' look after a resync.
    void RefreshSlidersUi();

    void Awake() override;
    void FixedUpdate() override;

private:
    bool CheckSliderTag(const Node& touched) const;

    DragSound _sound;
};

}  // namespace Pelvar
