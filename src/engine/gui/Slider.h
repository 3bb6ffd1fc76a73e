#pragma once

#include "engine/core/Event.h"
#include "engine/gui/Control.h"
#include "engine/gui/Element.h"
#include "engine/gui/Insets.h"

namespace engine {

/// A value chosen by dragging. "Handle" travels across its parent, and "Fill" stretches that far in its own.
class Slider : public Control, public DragHandler {
public:
    float Value() const { return _value; }
    /// Clamps, and raises `OnValueChanged` if that is a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const { return InverseLerp(_min, _max, _value); }
    void SetRange(float min, float max);

    bool WholeNumbers = false;
    Axis Direction = Axis::Horizontal;
    Event<float> OnValueChanged;
    Element<Node> Handle{this, "./Handle", Presence::Optional};
    Element<Node> Fill{this, "./Fill", Presence::Optional};

    void Configure(const Attributes& attributes) override;
    void Awake() override { ShowValue(); }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override { MoveTo(event.Position); }

private:
    void MoveTo(Vec2 screenPoint);
    void ShowValue();

    float _min = 0;
    float _max = 1;
    float _value = 0;
};

}  // namespace engine
