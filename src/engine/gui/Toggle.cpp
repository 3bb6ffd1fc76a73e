/*
 * Holds an on/off state, shows it through child nodes and keeps it exclusive within a group.
 * Clicks and calls both end in Set, which switches the group's other toggles off before it raises
 * its own event.
 */
#include "engine/gui/Toggle.h"

#include "engine/gui/Attributes.h"
#include "engine/gui/ToggleGroup.h"

namespace engine {

void Toggle::Configure(const Attributes& attributes) {
    Control::Configure(attributes);
    // Set directly, so neither the group nor a listener hears of the starting state; Awake shows
    // it.
    _on = attributes.Flag("on");
}

void Toggle::OnPointerClick(const PointerEvent&) {
    const ToggleGroup* group = ToggleGroup::Of(*this);
    // In a group, a click on the toggle that is on does nothing unless AllowSwitchOff is set.
    if (IsUsable() && (!_on || !group || group->AllowSwitchOff)) SetIsOn(!_on);
}

void Toggle::Set(bool on, bool notify) {
    // The others are switched off through this same method; those already off return here without
    // an event.
    if (std::exchange(_on, on) == on) return;
    ShowState();
    if (const ToggleGroup* group = ToggleGroup::Of(*this); group && on) {
        for (Toggle* other : group->Toggles()) {
            if (other != this) other->Set(false, notify);
        }
    }
    if (notify) OnValueChanged(on);
}

void Toggle::ShowState() {
    // Walks a copy, so the loop does not rely on the child list staying unchanged during
    // SetActive.
    for (Node* child : std::vector(GetNode().Children())) {
        if (child->Name == "On" || child->Name == "Off") child->SetActive((child->Name == "On") == _on);
    }
}

}  // namespace engine
