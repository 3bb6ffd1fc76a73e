/*
 * Holds one hue, saturation and value setting and hands it over whole at each change. Setters and
 * tweens name the part by a member pointer and meet in Set, so animating the hue keeps the other
 * two. HSVEffectSprite replaces the target by overriding Apply.
 */
#include "game/ui/color/HSVEffect.h"

#include "engine/gui/Widgets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace Pelvar {

REGISTER_COMPONENT(HSVEffect);
REGISTER_COMPONENT(HSVEffectSprite);

void HSVEffect::Configure(const Attributes& attributes) {
    _shift = {attributes.Number("startHueShift", 0), attributes.Number("startSaturation", 1),
              attributes.Number("startValue", 1)};
}

void HSVEffect::Set(float HsvShift::* part, float value) {
    _shift.*part = value;
    Apply(_shift);
}

Tween HSVEffect::Animate(float HsvShift::* part, float to, float duration) {
    return Tweens::To(
        *this, [this, part] { return _shift.*part; }, [this, part](float value) { Set(part, value); }, to,
        duration);
}

void HSVEffect::Apply(HsvShift shift) {
    auto* image = GetNode().Get<Image>();
    // Without an image nothing is drawn, but `_shift` keeps the setting.
    if (!image) return;
    image->HueShift = shift.Hue;
    image->Saturation = shift.Saturation;
    image->Value = shift.Value;
}

void HSVEffectSprite::Apply(HsvShift shift) {
    if (auto* sprite = GetNode().Get<SpriteRenderer>()) sprite->Hsv = shift;
}

}  // namespace Pelvar
