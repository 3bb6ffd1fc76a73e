#pragma once

#include "engine/core/Event.h"
#include "engine/gui/Control.h"

namespace engine {

/// On or off. Its children named "On" and "Off", if it has them, are shown in those states. It belongs to the
/// nearest `ToggleGroup` above it.
class Toggle : public Control {
public:
    bool IsOn() const { return _on; }
    /// Raises `OnValueChanged` if that is a change. In a group the one going off is told first.
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    Event<bool> OnValueChanged;

    void Configure(const Attributes& attributes) override;
    void Awake() override { ShowState(); }
    void OnPointerClick(const PointerEvent&) override;

private:
    void Set(bool on, bool notify);
    void ShowState();

    bool _on = false;
};

}  // namespace engine
