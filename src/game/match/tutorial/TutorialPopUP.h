#pragma once

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// The card that lists what the pucks are worth and how the queen is won.
class TutorialPopUP : public Component {
public:
    void Show();
    void Hide();

    void Awake() override;

private:
    Element<Node> Panel{this, "RulesPanel"};
    Element<Button> _close{this, "CloseRules"};
};

}  // namespace Pelvar
