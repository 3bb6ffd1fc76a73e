#pragma once

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// Whether a player is offline, online or in a room, in words and colour.
class OnlineBadge : public Component {
public:
    Element<Image> StatusImage{this, "./StatusImage"};
    Element<Label> StatusText{this, "./StatusText"};

    /// Takes the state as a number, since it comes from the server; anything else changes nothing.
    void UpdateStatus(int state);
};

}  // namespace Pelvar
