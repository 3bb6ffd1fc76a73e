#pragma once

#include <string>

#include "engine/gui/Widgets.h"
#include "game/ui/color/HSVEffect.h"

namespace Pelvar {

/// Switches its node's image between its own colours and a second setting. Those that name the same
/// `material` change together. Attributes: `secondHueShift`, `secondSaturation`, `secondValue`, and
/// `toggleOnClick` for a button.
class ToggleHSVEffect : public HSVEffect {
public:
    void Toggle() { Switch(!_isToggled); }
    void On() { Switch(true); }
    void Off() { Switch(false); }

    void Configure(const Attributes& attributes) override;
    void Awake() override;

private:
    void Switch(bool second);
    void Show(HsvShift shift);

    Element<Image> _image{this, "."};
    std::string _material;
    HsvShift _first;
    HsvShift _second;
    bool _togglesOnClick = false;
    bool _isToggled = false;
};

}  // namespace Pelvar
