/*
 * Shows a panel above its siblings and, while it is open, keeps tab swiping off and holds the
 * canvas and back locks, which Close releases.
 */
#include "game/ui/popups/BlockingPanel.h"

#include "game/ui/navigation/PVL_NavBar.h"

namespace Pelvar {

REGISTER_COMPONENT(BlockingPanel);

bool BlockingPanel::Open() {
    if (IsOpen()) return false;
    GetNode().SetAsLastSibling();
    SetActive(true);
    PVL_NavBar::AllowSwiping(false);
    _canvasHold.Take();
    _backLock.Take("GenericPopUp");
    return true;
}

void BlockingPanel::Close() {
    // Keeps a stray Close from switching swiping back on.
    if (!IsOpen()) return;
    SetActive(false);
    PVL_NavBar::AllowSwiping(true);
    _canvasHold.Release();
    _backLock.Release();
}

}  // namespace Pelvar
