/*
 * Works out where a node lies and how large it is, on demand rather than at every change. A stale
 * node is computed by its next reader through Placed, which first brings the parent up to date and
 * then caches matrix, size, pivot and mirroring together. The setters that take local or world
 * values convert them into the stored anchored position and local rotation, so those stay the
 * source from which the cache is rebuilt.
 */
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace engine {

// A stale node has only stale nodes below it, since placing a node places its parent first.
void Node::Invalidate() {
    if (std::exchange(_placement.Stale, true)) return;
    for (Node* child : _children) child->Invalidate();
}

const Node::Placement& Node::Placed() const {
    if (!_placement.Stale) return _placement;
    static constexpr Placement none;
    const Placement& outer = _parent ? _parent->Placed() : none;
    const Matrix local = Matrix::From(LocalPosition(), _rotation, _scale);
    // Size is the anchors' share of the parent plus the delta: anchors 0 and 1 in a parent 500
    // wide with a delta of -20 give 480. Version goes up with every recomputation, so a reader can
    // compare numbers to learn that the placement was rebuilt.
    _placement = {
        .LocalToWorld = _parent ? outer.LocalToWorld * local : local,
        .Size = outer.Size * (_anchorMax - _anchorMin) + _sizeDelta,
        .Pivot = {outer.Mirrors ? 1 - _pivot.x : _pivot.x, _pivot.y},
        .Version = _placement.Version + 1,
        .Mirrors = _mirrorsChildren ? *_mirrorsChildren && IsRightToLeft() : outer.Mirrors,
        .Stale = false,
    };
    return _placement;
}

// Where the pivot lies in the parent when the anchored position is zero.
Vec2 Node::AnchorPoint() const {
    if (!_parent) return {};
    const Placement& outer = _parent->Placed();
    Vec2 share = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    if (outer.Mirrors) share.x = 1 - share.x;
    // With both anchors at 1 in a parent 200 wide whose pivot is 0.5, this gives (1 - 0.5) * 200 =
    // 100.
    return (share - outer.Pivot) * outer.Size;
}

Vec2 Node::LocalPosition() const {
    return AnchorPoint() + _anchoredPosition * Vec2{IsMirrored() ? -1.0f : 1.0f, 1};
}

void Node::SetLocalPosition(Vec2 position) {
    // Undoes LocalPosition; multiplying by the same sign a second time cancels it.
    SetAnchoredPosition((position - AnchorPoint()) * Vec2{IsMirrored() ? -1.0f : 1.0f, 1});
}

void Node::SetPosition(Vec2 position) {
    SetLocalPosition(_parent ? _parent->LocalToWorld().Inverse() * position : position);
}

float Node::Rotation() const {
    return _parent ? _parent->Rotation() + _rotation : _rotation;
}

void Node::SetRotation(float degrees) {
    SetLocalRotation(_parent ? degrees - _parent->Rotation() : degrees);
}

Vec2 Node::WorldScale() const {
    return _parent ? _parent->WorldScale() * _scale : _scale;
}

const Matrix& Node::LocalToWorld() const {
    return Placed().LocalToWorld;
}

std::uint32_t Node::PlacementVersion() const {
    return Placed().Version;
}

void Node::SetAnchors(Vec2 min, Vec2 max) {
    Reshape(_anchorMin, min);
    Reshape(_anchorMax, max);
}

void Node::SetOffsets(Vec2 min, Vec2 max) {
    SetSizeDelta(max - min);
    // Reads the delta just set, hence the order. Offsets 10 and 110 with a pivot of 0.5 give a
    // delta of 100 and a position of 60.
    SetAnchoredPosition(min + _sizeDelta * _pivot);
}

Vec2 Node::Size() const {
    return Placed().Size;
}

Rect Node::LocalRect() const {
    const Placement& placed = Placed();
    const Vec2 min = -placed.Pivot * placed.Size;
    return {min, min + placed.Size};
}

bool Node::MirrorsChildren() const {
    return Placed().Mirrors;
}

bool Node::IsRightToLeft() {
    return World::Current()._rightToLeft;
}

void Node::SetRightToLeft(bool rightToLeft) {
    World& world = World::Current();
    if (std::exchange(world._rightToLeft, rightToLeft) == rightToLeft) return;
    for (Node* root : world._roots) root->Invalidate();
}

}  // namespace engine
