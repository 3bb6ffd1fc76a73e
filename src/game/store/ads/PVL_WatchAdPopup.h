#pragma once

#include "game/ui/layers/PVL_LevelThreePanel.h"

namespace Pelvar {

/// Tells how watching an advertisement for a reward turned out. Fill in the texts, then show it.
class PVL_WatchAdPopup : public PVL_LevelThreePanel {
public:
    Element<Label> Title{this, "WatchAdTitle"};
    Element<Label> Message{this, "WatchAdMessage"};

    void Show() { ShowWithBack(); }
};

}  // namespace Pelvar
