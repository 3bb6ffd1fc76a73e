/*
 * Adds or withdraws one user of the popup canvas, with `_held` making repeat calls do nothing, so
 * the shared count stays balanced.
 */
#include "game/ui/popups/CanvasHold.h"

#include "game/ui/popups/GenericPopUp.h"

namespace Pelvar {

void CanvasHold::Take() {
    if (std::exchange(_held, true)) return;
    GenericPopUp::SetCanDisableCanvasBlocker(GenericPopUp::CanDisableCanvasBlocker() + 1);
}

void CanvasHold::Release() {
    if (!std::exchange(_held, false)) return;
    GenericPopUp::SetCanDisableCanvasBlocker(GenericPopUp::CanDisableCanvasBlocker() - 1);
}

}  // namespace Pelvar
