/*
 * Finds the toggles that belong to a group by searching the nodes at each call. No list or
 * selection is stored, so the answers follow the toggles' own state.
 */
#include "engine/gui/ToggleGroup.h"

#include "engine/gui/Attributes.h"
#include "engine/gui/Toggle.h"

namespace engine {

void ToggleGroup::Configure(const Attributes& attributes) {
    AllowSwitchOff = attributes.Flag("allowOff");
}

ToggleGroup* ToggleGroup::Of(const Toggle& toggle) {
    return toggle.GetNode().GetInParents<ToggleGroup>();
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    auto toggles = GetNode().GetAllInChildren<Toggle>(true);
    // Toggles under a nested group belong to that one and are left out.
    std::erase_if(toggles, [this](const Toggle* toggle) { return Of(*toggle) != this; });
    return toggles;
}

Toggle* ToggleGroup::Selected() const {
    for (Toggle* toggle : Toggles()) {
        if (toggle->IsOn()) return toggle;
    }
    return nullptr;
}

void ToggleGroup::SetAllOff() {
    // Goes past AllowSwitchOff, which limits clicks only. Each toggle that was on raises its
    // event.
    for (Toggle* toggle : Toggles()) toggle->SetIsOn(false);
}

}  // namespace engine
