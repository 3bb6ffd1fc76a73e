#pragma once

#include "engine/core/Event.h"
#include "engine/gui/Insets.h"
#include "engine/gui/Pointer.h"

namespace engine {

/// Moves its first child, the content, behind its own rectangle. The content hangs from the top and the start
/// side, so its anchored y is 0 at the top and grows as the list scrolls on. A drag in the other direction
/// goes to the nodes above. Rows out of sight are not drawn.
class ScrollView : public Component, public DragHandler, public WheelHandler {
public:
    bool Horizontal = false;
    bool Vertical = true;
    /// Whether the content can be pulled past its ends, and springs back.
    bool Elastic = true;
    bool Inertia = true;
    /// Of the content's anchored position, in units a second.
    Vec2 Velocity;

    Node& Content() const;
    /// x is 0 at the start side and 1 at the end; y is 1 at the top and 0 at the bottom.
    Vec2 NormalizedPosition() const;
    /// These lay the content out first, so they may follow straight after adding rows.
    void SetNormalizedPosition(Vec2 position);
    void SetHorizontalPosition(float position);
    void SetVerticalPosition(float position);
    /// Scrolls just far enough to show that node of the content.
    void Reveal(const Node& node);
    void StopMovement() { Velocity = {}; }
    bool IsDragging() const { return _dragging; }

    /// Raised with the normalised position in each frame in which the content moved.
    Event<Vec2> OnValueChanged;
    Event<const PointerEvent&> DragBegan;
    Event<const PointerEvent&> Dragged;
    Event<const PointerEvent&> DragEnded;

    void Configure(const Attributes& attributes) override;
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    bool AcceptsDrag(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    bool OnWheel(float notches) override;

    /// Hangs a content that was given no size along a scrolling axis, and lets it fit its children.
    void PrepareContent();

private:
    /// The anchored positions at which the content shows its start (left, bottom) and its end.
    struct Range {
        float Zero;
        float One;
        float Clamp(float value) const { return std::clamp(value, std::min(Zero, One), std::max(Zero, One)); }
    };

    bool Scrolls(Axis axis) const { return axis == Axis::Horizontal ? Horizontal : Vertical; }
    Range RangeOf(Axis axis) const;
    void SetPosition(Axis axis, float normalized);
    void Coast(Axis axis, float seconds);
    Vec2 ToContentSpace(Vec2 screenDirection) const;

    Vec2 _dragOrigin;
    Vec2 _contentAtDragOrigin;
    Vec2 _lastPosition;
    bool _dragging = false;
};

}  // namespace engine
