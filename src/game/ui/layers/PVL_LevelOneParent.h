#pragma once

#include "engine/gui/Widgets.h"
#include "game/foundation/Instancer.h"
#include "game/ui/layers/ScreenSlot.h"

namespace Pelvar {

class PVL_FriendsPanel;
class PVL_HomePanel;
class PVL_LeaderboardPanel;
class PVL_ProfilePanel;
class PVL_StorePanel;

/// The lowest layer of the home scene: the five tabs of the navigation bar.
class PVL_LevelOneParent : public Instancer<PVL_LevelOneParent> {
public:
    Element<engine::Canvas> Canvas{this, "."};
    Element<engine::CanvasGroup> CanvasGroup{this, "."};

    ScreenSlot<PVL_HomePanel> HomePanel{this};
    ScreenSlot<PVL_FriendsPanel> FriendsPanel{this};
    ScreenSlot<PVL_StorePanel> StorePanel{this};
    ScreenSlot<PVL_ProfilePanel> ProfilePanel{this};
    ScreenSlot<PVL_LeaderboardPanel> LeaderboardPanel{this};
};

}  // namespace Pelvar
