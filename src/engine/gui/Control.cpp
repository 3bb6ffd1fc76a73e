/*
 * Decides whether a control may be used and reads the attributes that controls share. Usability is
 * worked out anew on each call by climbing to the root, so a change to a group far above needs no
 * message to the controls below it.
 */
#include "engine/gui/Control.h"

#include "engine/gui/Attributes.h"
#include "engine/gui/CanvasGroup.h"

namespace engine {

bool Control::IsUsable() const {
    if (!_interactable || !IsActiveAndEnabled()) return false;
    for (const Node* node = &GetNode(); node; node = node->Parent()) {
        const auto* group = node->Get<CanvasGroup>();
        if (group && group->Enabled() && !group->Interactable) return false;
    }
    return true;
}

void Control::Configure(const Attributes& attributes) {
    _interactable = attributes.Flag("interactable", true);
    // A control with a lip sinks and one without shrinks, unless the layout chooses a look.
    Press = attributes.Choice("press", {"none", "shrink", "sink"},
                              attributes.Has("lip") ? PressLook::Sink : PressLook::Shrink);
    DisabledTint = attributes.GetColor("disabledTint", DisabledTint);
}

}  // namespace engine
