#pragma once

#include "game/foundation/Prelude.h"
#include "game/ui/back/BackLock.h"
#include "game/ui/popups/CanvasHold.h"

namespace Pelvar {

/// A panel of the popup canvas that blocks the back key and the tabs' swipe while it is up.
class BlockingPanel : public Component {
public:
    bool IsOpen() const { return GetNode().ActiveSelf(); }
    /// False if it was open already.
    bool Open();
    void Close();

protected:
    BackLock _backLock;

private:
    CanvasHold _canvasHold;
};

}  // namespace Pelvar
