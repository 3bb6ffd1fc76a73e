#pragma once

namespace Pelvar {

/// One share in `GenericPopUp::CanDisableCanvasBlocker`, which keeps the popup canvas enabled. Taking it
/// twice counts once, and so does releasing it.
class CanvasHold {
public:
    void Take();
    void Release();

private:
    bool _held = false;
};

}  // namespace Pelvar
