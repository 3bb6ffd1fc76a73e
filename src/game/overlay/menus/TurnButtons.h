#pragma once

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// A button of the match's top bar, with the marker that shows while its menu is open.
class TurnButtons : public Component {
public:
    Element<engine::Button> Button{this, "."};

    void TurnButton(bool active) const { TopBanner->SetActive(active); }

private:
    Element<Node> TopBanner{this, "Marker"};
};

}  // namespace Pelvar
