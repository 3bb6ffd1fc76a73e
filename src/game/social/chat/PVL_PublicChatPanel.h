#pragma once

#include "game/ui/layers/PVL_LevelTwoPanel.h"

namespace Pelvar {

/// The public chat's full-screen panel. `PVL_PublicChatUi` fills it.
class PVL_PublicChatPanel final : public PVL_LevelTwoPanel {};

}  // namespace Pelvar
