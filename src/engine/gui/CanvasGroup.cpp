/*
 * Reads a group's opacity and its two switches from the layout, where a missing attribute means
 * fully opaque or switched on.
 */
#include "engine/gui/CanvasGroup.h"

#include "engine/gui/Attributes.h"

namespace engine {

void CanvasGroup::Configure(const Attributes& attributes) {
    SetAlpha(attributes.Number("opacity", 1));
    Interactable = attributes.Flag("groupInteractable", true);
    BlocksTouches = attributes.Flag("blocksTouches", true);
}

}  // namespace engine
