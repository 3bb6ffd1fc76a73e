#pragma once

#include "engine/gui/Pointer.h"

namespace engine {

/// What buttons, toggles, sliders and input fields share: being pressed and being disabled. Both looks are
/// applied while drawing, so they never fight a tween or a colour set from code.
class Control : public Component, public PointerHandler {
public:
    /// `Sink` pushes the face down onto the image's lip.
    enum class PressLook { None, Shrink, Sink };

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    /// Interactable, running, and in no group that forbids it.
    bool IsUsable() const;
    bool IsPressed() const { return _held && _inside && IsUsable(); }

    PressLook Press = PressLook::None;
    /// Multiplies the colours of the node and its children while not interactable.
    Color DisabledTint{0.55f, 0.57f, 0.66f, 1};

    void Configure(const Attributes& attributes) override;
    void OnDisable() override { _held = false; }
    void OnPointerDown(const PointerEvent&) override { _held = _inside = true; }
    void OnPointerUp(const PointerEvent&) override { _held = false; }
    void OnPointerExit(const PointerEvent&) override { _inside = false; }
    void OnPointerEnter(const PointerEvent&) override { _inside = true; }

private:
    bool _interactable = true;
    bool _held = false;
    bool _inside = false;
};

}  // namespace engine
