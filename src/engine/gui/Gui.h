#pragma once

#include <string>
#include <vector>

#include "engine/core/Node.h"

/// The interface as a whole. It joins the frame by itself when the first canvas wakes.
namespace engine::Gui {

/// Runs the layout groups and size fitting of that tree now, rather than after the late calls.
void LayOut(Node& node);
/// The same for every active root, as each frame does after the late calls.
void LayOutRoots();

/// The topmost node that catches a touch at that screen point, or nothing if it would reach the board.
Node* HitTest(Vec2 point);
/// The node whose handlers a tap at that point would reach, or nothing.
Node* TapTarget(Vec2 point);
/// Whether the present touch began on the interface.
bool OwnsTouch();

/// The control touched last, or nothing.
Node* Selected();
void Select(Node* node);

struct VisibleElement {
    Ref<Node> Target;
    /// On the screen, less what masks cut away.
    Rect Bounds;
    /// Of its label or input field; for a button, of the first label in it.
    std::string Text;
    /// A tap in the middle of `Bounds` reaches this node, which is not disabled.
    bool Tappable = false;
};

/// Every node that is on the screen, in drawing order.
std::vector<VisibleElement> VisibleElements();

}  // namespace engine::Gui
