/*
 * Follows one touch through the frames and passes it on as handler calls. Route runs as a frame
 * begins: it refreshes _event, then leads to Press, Move or Release. _pressed is the node that
 * gets the pointer calls and _dragged the one that gets the drag calls; they may differ, and
 * either may be empty. A drag can take over a press, and Release ends whatever is left.
 */
#include "engine/gui/PointerRouter.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gui/Control.h"
#include "engine/gui/Gui.h"

namespace engine {
namespace {

/// A finger that moves less than this still taps.
constexpr float DragThreshold = 8;

// The walk over the components is finished before a handler runs. A null node gives an empty list,
// so Tell may be given null.
template <class Handler>
std::vector<Handler*> HandlersOn(const Node* node) {
    std::vector<Handler*> handlers;
    if (!node) return handlers;
    for (const auto& component : node->Components()) {
        auto* handler = dynamic_cast<Handler*>(component.get());
        if (handler && component->IsActiveAndEnabled()) handlers.push_back(handler);
    }
    return handlers;
}

// Two packs, because the handler's `const PointerEvent&` and the argument's plain `PointerEvent`
// would clash in one.
template <class Handler, class... Parameters, class... Arguments>
void Tell(const Node* node, void (Handler::*call)(Parameters...), const Arguments&... arguments) {
    for (Handler* handler : HandlersOn<Handler>(node)) RunLogged([&] { (handler->*call)(arguments...); });
}

/// The nearest node, from `node` up, with a handler that says yes.
template <class Handler>
Node* Bubble(Node* node, auto accepts) {
    while (node && !std::ranges::any_of(HandlersOn<Handler>(node), accepts)) node = node->Parent();
    // Null if nobody up to the root accepts. The search stops at the first yes, so a second wheel
    // handler on that node is not asked.
    return node;
}

}  // namespace

PointerRouter::PointerRouter() {
    World& world = World::Current();
    world.FrameBegan.Add(*this, [this] { Route(); });
    world.LateUpdated.Add(*this, [] { Gui::LayOutRoots(); });
}

PointerRouter& PointerRouter::Current() {
    return World::Current().Service<PointerRouter>();
}

Node* PointerRouter::PressTarget(Node* hit) {
    return Bubble<PointerHandler>(hit, [](PointerHandler*) { return true; });
}

void PointerRouter::Select(Node* node) {
    if (_selected == node) return;
    // Changed before the call, since OnDeselect may itself select another node. The check below
    // then keeps the outdated one from being told.
    const Ref<Node> former = std::exchange(_selected, node);
    Tell(former.Get(), &SelectHandler::OnDeselect);
    if (_selected == node) Tell(node, &SelectHandler::OnSelect);
}

void PointerRouter::Route() {
    const Touch touch = Input::GetTouch();
    // Cleared a frame late, so OwnsTouch still holds during the frame of the release.
    if (!_down) _ownsTouch = false;
    _event.Delta = touch.Began ? Vec2{} : touch.Position - _event.Position;
    _event.Position = touch.Position;
    if (touch.Began) {
        if (_down) Release(true);
        Press();
    } else if (_down) {
        if (!touch.Cancelled) Move();
        // After Move, so that the last step still counts for the click. A touch that is gone
        // without having ended is cancelled.
        if (!touch.Down) Release(!touch.Ended);
    }
    if (const float notches = Input::Wheel(); notches != 0) {
        Bubble<WheelHandler>(Gui::HitTest(touch.Position),
                             [=](auto* handler) { return handler->OnWheel(notches); });
    }
}

void PointerRouter::Press() {
    Node* hit = Gui::HitTest(_event.Position);
    _event = {.Position = _event.Position, .PressPosition = _event.Position, .Pressed = hit};
    _pressed = PressTarget(hit);
    _down = _inside = true;
    _dragBegan = false;
    _ownsTouch = hit != nullptr;

    const Control* control = _pressed ? _pressed->Get<Control>() : nullptr;
    Select(control && control->IsUsable() ? _pressed.Get() : nullptr);
    Tell(_pressed.Get(), &PointerHandler::OnPointerDown, _event);
}

void PointerRouter::Move() {
    if (_event.Delta == Vec2{}) return;
    // Asked again on later moves while everyone refuses. From (0, 0), a finger at (5, 6) is 7.8
    // away and still taps; at (6, 6) it is 8.5 away and may drag.
    if (!_dragBegan && Distance(_event.Position, _event.PressPosition) >= DragThreshold) TryBeginDrag();
    Tell(_dragged.Get(), &DragHandler::OnDrag, _event);
    if (!_pressed) return;
    const bool inside = _pressed == Gui::TapTarget(_event.Position);
    if (std::exchange(_inside, inside) == inside) return;
    Tell(_pressed.Get(), inside ? &PointerHandler::OnPointerEnter : &PointerHandler::OnPointerExit, _event);
}

void PointerRouter::TryBeginDrag() {
    _dragged = Bubble<DragHandler>(_event.Pressed.Get(),
                                   [this](auto* handler) { return handler->AcceptsDrag(_event); });
    if (!_dragged) return;
    _dragBegan = true;
    // If another node takes the drag, the press ends as cancelled. On the same node it goes on,
    // and _dragBegan withholds the click.
    if (_pressed != _dragged) EndPress(true);
    Tell(_dragged.Get(), &DragHandler::OnBeginDrag, _event);
}

void PointerRouter::EndPress(bool cancelled) {
    // A copy, so that a press cut short does not mark the drag that goes on as cancelled.
    PointerEvent event = _event;
    event.Cancelled = cancelled;
    // Emptied first, so the later EndPress from Release finds nobody to tell twice.
    const Ref<Node> pressed = std::exchange(_pressed, nullptr);
    Tell(pressed.Get(), &PointerHandler::OnPointerUp, event);
    if (!cancelled && !_dragBegan && _inside) Tell(pressed.Get(), &PointerHandler::OnPointerClick, event);
}

void PointerRouter::Release(bool cancelled) {
    _down = false;
    _event.Cancelled = cancelled;
    EndPress(cancelled);
    Tell(std::exchange(_dragged, nullptr).Get(), &DragHandler::OnEndDrag, _event);
}

}  // namespace engine
