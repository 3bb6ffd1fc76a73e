#pragma once

#include "engine/render/Paint.h"
#include "engine/tween/Tween.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// Recolours the image on its node. The hue is in turns of the colour wheel; the other two are factors.
/// Attributes: `startHueShift`, `startSaturation`, `startValue`.
class HSVEffect : public Component {
public:
    float HueShift() const { return _shift.Hue; }
    float Saturation() const { return _shift.Saturation; }
    float Value() const { return _shift.Value; }
    void SetHueShift(float hue) { Set(&HsvShift::Hue, hue); }
    void SetSaturation(float saturation) { Set(&HsvShift::Saturation, saturation); }
    void SetValue(float value) { Set(&HsvShift::Value, value); }

    Tween DOHue(float to, float duration) { return Animate(&HsvShift::Hue, to, duration); }
    Tween DOSaturation(float to, float duration) { return Animate(&HsvShift::Saturation, to, duration); }
    Tween DOValue(float to, float duration) { return Animate(&HsvShift::Value, to, duration); }

    void Configure(const Attributes& attributes) override;
    void Awake() override { Apply(_shift); }

protected:
    virtual void Apply(HsvShift shift);

private:
    void Set(float HsvShift::* part, float value);
    Tween Animate(float HsvShift::* part, float to, float duration);

    HsvShift _shift;
};

/// The same for a sprite on the board.
class HSVEffectSprite : public HSVEffect {
private:
    void Apply(HsvShift shift) override;
};

}  // namespace Pelvar
