#pragma once

#include "engine/core/Math.h"
#include "engine/core/Node.h"

// A component takes part in pointer input by also deriving from one of these handlers. A touch goes to the
// topmost node that catches it, and from there up to the nearest node with an enabled handler of that kind;
// every handler on that node is called. A node with a handler catches touches in its rectangle.
namespace engine {

/// In screen units.
struct PointerEvent {
    Vec2 Position;
    Vec2 PressPosition;
    /// Since the last frame.
    Vec2 Delta;
    /// The node on which the touch began.
    Ref<Node> Pressed;
    /// The touch ends without a release here: a drag took it over, or the window lost focus.
    bool Cancelled = false;
};

class PointerHandler {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    /// Always follows `OnPointerDown`, wherever the touch ends.
    virtual void OnPointerUp(const PointerEvent&) {}
    /// After `OnPointerUp`, if the touch ended on this node and was not a drag.
    virtual void OnPointerClick(const PointerEvent&) {}
    /// The held finger left the node, or came back.
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}

protected:
    ~PointerHandler() = default;
};

class DragHandler {
public:
    /// Asked once the finger has moved a little. False leaves the drag to the nodes above.
    virtual bool AcceptsDrag(const PointerEvent&) { return true; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

protected:
    ~DragHandler() = default;
};

class WheelHandler {
public:
    /// Up is positive. False leaves the turn to the nodes above.
    virtual bool OnWheel(float notches) = 0;

protected:
    ~WheelHandler() = default;
};

/// Told when the control on its node is touched, and when something else is.
class SelectHandler {
public:
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

protected:
    ~SelectHandler() = default;
};

}  // namespace engine
