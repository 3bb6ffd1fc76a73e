#pragma once

#include <optional>

#include "engine/core/Screen.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/NodeParts.h"

// Drawing, hit testing and the driver's view all go through a canvas in this one way.
namespace engine {

/// What a node has from itself and the nodes above it.
struct Inherited {
    float Alpha = 1;
    bool BlocksTouches = true;
    /// On the screen: what the masks above leave.
    Rect Clip{{}, Screen::Size};
    /// How many levels above is the nearest scroll view; 0 for none.
    int BelowScrollView = 0;

    void Add(const CanvasGroup& group) {
        Alpha *= group.Alpha();
        BlocksTouches &= group.BlocksTouches;
    }
};

/// Whether a row of a scroll view's content lies wholly outside what the clip shows, with room for what
/// its shadows and outlines draw beyond it. Such a row is not drawn.
inline bool IsClippedAway(const Rect& row, const Rect& clip) {
    constexpr float RowOverhang = 48;
    const Vec2 margin{RowOverhang, RowOverhang};
    return !row.IsEmpty() && clip.Intersection({row.Min - margin, row.Max + margin}).IsEmpty();
}

/// What the canvas starts with, or nothing if it is hidden or is walked as a part of the one above it.
std::optional<Inherited> StartOfWalk(const Canvas& canvas);
/// The canvases with a walk of their own on the screen, bottom first.
std::vector<Canvas*> CanvasesInOrder();

/// Calls `visit(node, parts, inherited, descend)` for the node. `descend(visitor)` goes on to its children.
template <class Visitor>
void Walk(Node& node, Inherited inherited, const Visitor& visit, bool isStart = true) {
    if (!node.ActiveSelf()) return;
    if (inherited.BelowScrollView == 2 && IsClippedAway(node.WorldRect(), inherited.Clip)) return;
    const NodeParts parts(node);
    if (parts.OwnCanvas && !isStart && (!parts.OwnCanvas->Enabled() || parts.OwnCanvas->HasOwnOrder()))
        return;
    if (parts.Group) inherited.Add(*parts.Group);

    visit(node, parts, inherited, [&](const Visitor& next) {
        Inherited below = inherited;
        if (parts.OwnMask || parts.Scroller) below.Clip = below.Clip.Intersection(node.WorldRect());
        if (parts.Scroller) below.BelowScrollView = 0;
        if (parts.Scroller || below.BelowScrollView > 0) ++below.BelowScrollView;
        for (Node* child : node.Children()) Walk(*child, below, next, false);
    });
}

}  // namespace engine
