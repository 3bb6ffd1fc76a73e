#pragma once

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// Shows the gesture of spreading powder. The tutorial's board is no more slippery for it.
class PowderTutorial : public Component {
public:
    /// `done` runs a moment after the tap.
    void UsePowder(Action done);

    void Update() override;

private:
    void Dim(bool dimmed) const;
    void Tap();
    Step EndPowderDisplay();

    Element<CanvasGroup> BackgroundShade{this, "PowderShade"};
    Element<CanvasGroup> PlayerInfoUi{this, "PlayerPanel"};
    Element<Node> PowderHolder{this, "PowderHolder"};
    Element<Node> _bottle{this, "PowderBottle"};
    Element<Label> UsesText{this, "PowderUses"};
    Elements<Node> BottleLevels{this, "BottleLevel*"};

    Action _done;
    bool canTap = false;
};

}  // namespace Pelvar
