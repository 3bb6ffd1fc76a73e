/*
 * Collects a message and an icon with its tint, which `Show` puts on the popup canvas.
 */
#pragma once

#include <string_view>

#include "engine/render/Sprite.h"
#include "game/ui/popups/PopUpWindow.h"

namespace Pelvar {

class IconTextMessagePopUp : public PopUpWindow<IconTextMessagePopUp> {
public:
    using PopUpWindow::PopUpWindow;

    /// Takes unshaped text, as from `Translation::GetRaw`.
    IconTextMessagePopUp& SetMessage(std::string_view message);
    IconTextMessagePopUp& SetIcon(Sprite icon, Color color = Color::White());

    IconTextMessagePopUp& Show();

private:
    // Already shaped and wrapped by `SetMessage`.
    std::string _message;
    Sprite _icon;
    // Used only when an icon was set.
    Color _color;
};

}  // namespace Pelvar
