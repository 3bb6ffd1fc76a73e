#pragma once

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// The bar along the top of the home scene. `PVL_NavBar` drives it.
class TopBar : public Component {
public:
    Element<Button> SettingsButton{this, "SettingsButton"};
    Element<Button> NotificationButton{this, "NotificationButton"};
    Element<Button> BackButton{this, "BackButton"};
    Element<Button> CoinsButton{this, "CoinsButton"};
    Element<Label> CoinsCount{this, "CoinsPill/Amount"};
    Element<Label> PowderCount{this, "PowderPill/Amount"};

    /// Wires the buttons.
    void Init();
    /// In back mode the back button is the only one.
    void ShowBackMode(bool useBack);

private:
    Element<Node> _menuButtonHolder{this, "MenuButtonHolder"};
    Elements<Node> _coinsPlusIcons{this, "CoinsPlus*"};
};

}  // namespace Pelvar
