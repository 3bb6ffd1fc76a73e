/*
 * Keeps two colour settings, the image's own and one from the attributes, and shows either through
 * the setters of HSVEffect. Switch also passes its setting to the effects that share its material
 * name.
 */
#include "game/ui/color/ToggleHSVEffect.h"

#include "engine/core/World.h"

namespace Pelvar {

REGISTER_COMPONENT(ToggleHSVEffect);

void ToggleHSVEffect::Configure(const Attributes& attributes) {
    _material = attributes.Text("material");
    _second = {attributes.Number("secondHueShift", 0), attributes.Number("secondSaturation", 1),
               attributes.Number("secondValue", 1)};
    _togglesOnClick = attributes.Flag("toggleOnClick");
}

void ToggleHSVEffect::Awake() {
    // Must be read before Show writes to the same image, or the colours to return to would be
    // lost.
    _first = {_image->HueShift, _image->Saturation, _image->Value};
    Show(_first);
    auto* button = GetNode().Get<Button>();
    if (button && _togglesOnClick) button->OnClick.Add(*this, [this] { Toggle(); });
}

void ToggleHSVEffect::Switch(bool second) {
    _isToggled = second;
    const HsvShift shift = second ? _second : _first;
    Show(shift);
    if (_material.empty()) return;
    for (ToggleHSVEffect* other : FindObjects<ToggleHSVEffect>(true)) {
        // The others take this effect's setting, not their own second one.
        if (other->_material == _material) other->Show(shift);
    }
}

void ToggleHSVEffect::Show(HsvShift shift) {
    SetHueShift(shift.Hue);
    SetSaturation(shift.Saturation);
    SetValue(shift.Value);
}

}  // namespace Pelvar
