#pragma once

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// One cell of the grid of built-in avatars.
class DefaultAvatarElement : public Component {
public:
    Element<Image> Avatar{this, "Avatar"};
    Element<engine::Toggle> Toggle{this, "."};
};

}  // namespace Pelvar
