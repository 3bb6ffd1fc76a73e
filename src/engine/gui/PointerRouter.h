#pragma once

#include "engine/core/Input.h"
#include "engine/gui/Pointer.h"

namespace engine {

/// Turns the finger and the wheel into calls of the handlers. A service of the world; making it also puts
/// the layout pass into the frame.
class PointerRouter : public Object {
public:
    PointerRouter();
    static PointerRouter& Current();

    /// The nearest node, from `hit` up, with an enabled `PointerHandler`.
    static Node* PressTarget(Node* hit);

    bool OwnsTouch() const { return _ownsTouch; }
    Node* Selected() const { return _selected.Get(); }
    void Select(Node* node);

private:
    void Route();
    void Press();
    void Move();
    void TryBeginDrag();
    void Release(bool cancelled);
    void EndPress(bool cancelled);

    PointerEvent _event;
    Ref<Node> _pressed;
    Ref<Node> _dragged;
    Ref<Node> _selected;
    bool _down = false;
    bool _inside = false;
    bool _dragBegan = false;
    bool _ownsTouch = false;
};

}  // namespace engine
