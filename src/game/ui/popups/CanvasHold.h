#pragma once

namespace Pelvar {

/// One share in `GenericPopUp::CanDisableCanvasBlocker`, which keeps the popup canvas enabled. Taking it
/// twice counts once, and it is released when it is destroyed.
class CanvasHold {
public:
    CanvasHold() = default;
    ~CanvasHold() { Release(); }
    CanvasHold(const CanvasHold&) = delete;
    CanvasHold& operator=(const CanvasHold&) = delete;

    void Take();
    void Release();

private:
    bool _held = false;
};

}  // namespace Pelvar
