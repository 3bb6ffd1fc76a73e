/*
 * Keeps a number within a range and shows it through the anchors of the handle and the fill. A
 * press or drag goes through MoveTo, which turns the screen point into a share of the track and
 * that into a value. SetValueWithoutNotify is where the value is rounded, clamped and shown;
 * SetValue adds the event.
 */
#include "engine/gui/Slider.h"

#include "engine/gui/Attributes.h"

namespace engine {
namespace {

void SetAnchors(Node& node, Axis axis, float low, float high) {
    Vec2 min = node.AnchorMin();
    Vec2 max = node.AnchorMax();
    Along(min, axis) = low;
    Along(max, axis) = high;
    node.SetAnchors(min, max);
}

}  // namespace

void Slider::Configure(const Attributes& attributes) {
    Control::Configure(attributes);
    if (!attributes.Has("press")) Press = PressLook::None;
    WholeNumbers = attributes.Flag("whole");
    Direction = attributes.Choice("direction", {"horizontal", "vertical"}, Direction);
    // The rounding and the range must be set before the value, which is fitted to them.
    SetRange(attributes.Number("min"), attributes.Number("max", 1));
    SetValue(attributes.Number("value", _min));
}

void Slider::SetRange(float min, float max) {
    _min = min;
    _max = max;
    SetValue(_value);
}

void Slider::SetValueWithoutNotify(float value) {
    // The limits are sorted because std::clamp needs the lower one first; a range from 10 to 0
    // thus works and runs backwards.
    _value = std::clamp(WholeNumbers ? std::round(value) : value, std::min(_min, _max), std::max(_min, _max));
    ShowValue();
}

void Slider::SetValue(float value) {
    const float before = _value;
    SetValueWithoutNotify(value);
    // Compared after clamping, so pulling on past an end raises nothing more.
    if (_value != before) OnValueChanged(_value);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    MoveTo(event.Position);
}

void Slider::MoveTo(Vec2 screenPoint) {
    if (!IsUsable()) return;
    // The handle's anchors are relative to its parent, so the finger is measured there too.
    const Node& track = Handle ? *Handle->Parent() : GetNode();
    const Rect rect = track.LocalRect();
    const Vec2 local = track.LocalToWorld().Inverse() * screenPoint;
    const float share =
        InverseLerp(Along(rect.Min, Direction), Along(rect.Max, Direction), Along(local, Direction));
    const bool mirrored = Direction == Axis::Horizontal && track.MirrorsChildren();
    // On a track from -100 to 100, a finger at 50 has the share 0.75. A range of 0 to 10 gives
    // 7.5, or 2.5 if mirrored.
    SetValue(Lerp(_min, _max, mirrored ? 1 - share : share));
}

void Slider::ShowValue() {
    const float share = NormalizedValue();
    if (Handle) SetAnchors(*Handle, Direction, share, share);
    if (Fill) SetAnchors(*Fill, Direction, 0, share);
}

}  // namespace engine
