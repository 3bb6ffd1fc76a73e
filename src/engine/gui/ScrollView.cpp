/*
 * Scrolls by writing the content's anchored position, on drags, wheel turns, calls for a position
 * and while coasting. RangeOf works out the limits for all of these afresh from the current sizes.
 * While a finger drags, LateUpdate only measures Velocity; otherwise it moves the content by it
 * and lets a pull past an end fade. It also compares with _lastPosition, so OnValueChanged comes
 * from there, not from the calls that moved the content. PrepareContent has to hang the content
 * first, or position 0 would not mean the start.
 */
#include "engine/gui/ScrollView.h"

#include "engine/core/Time.h"
#include "engine/gui/Attributes.h"
#include "engine/gui/Gui.h"
#include "engine/gui/LayoutItem.h"

namespace engine {
namespace {

constexpr Axis Axes[] = {Axis::Horizontal, Axis::Vertical};
constexpr float WheelStep = 70;
/// The shares of the speed, and of the pull past an end, that are left after a second.
constexpr float SpeedKept = 0.135f;
constexpr float PullKept = 1e-5f;
constexpr float SlowestSpeed = 5;

/// The further the finger goes past an end, the less the content follows.
float Resisted(float pull, float viewLength) {
    // Approaches the view length but never reaches it: in a view of 400 a pull of 100 shows as 48,
    // one of 400 as 142. The sign of the pull is kept.
    if (viewLength <= 0) return 0;
    return std::copysign((1 - 1 / (std::abs(pull) * 0.55f / viewLength + 1)) * viewLength, pull);
}

void SetAnchored(Node& node, Axis axis, float value) {
    Vec2 position = node.AnchoredPosition();
    Along(position, axis) = value;
    node.SetAnchoredPosition(position);
}

}  // namespace

void ScrollView::Configure(const Attributes& attributes) {
    enum class Directions { Vertical, Horizontal, Both };
    const auto directions =
        attributes.Choice("scroll", {"vertical", "horizontal", "both"}, Directions::Vertical);
    Horizontal = directions != Directions::Vertical;
    Vertical = directions != Directions::Horizontal;
    Elastic = attributes.Flag("elastic", true);
    Inertia = attributes.Flag("inertia", true);
}

Node& ScrollView::Content() const {
    if (GetNode().Children().empty()) throw LayoutError(GetNode().Path() + ": a scroll view needs a content");
    return *GetNode().Children().front();
}

void ScrollView::Awake() {
    PrepareContent();
}

// Does nothing on an axis that already hangs, so calling it again does not throw the content back
// to its start.
void ScrollView::PrepareContent() {
    if (GetNode().Children().empty()) return;
    Node& content = Content();
    for (const Axis axis : Axes) {
        const float start = axis == Axis::Horizontal ? 0 : 1;
        Vec2 min = content.AnchorMin();
        Vec2 max = content.AnchorMax();
        Vec2 pivot = content.Pivot();
        const bool hangs =
            Along(min, axis) == start && Along(max, axis) == start && Along(pivot, axis) == start;
        if (hangs || !Scrolls(axis)) continue;
        // Separate anchors mean that the size came from the view, so the content must fit its
        // children instead. With equal anchors the size was given, and stays.
        if (Along(min, axis) != Along(max, axis)) content.GetOrAdd<LayoutItem>().SetFits(axis);
        // Read before the anchors close up, because the size depends on them; SetSize then
        // restores it.
        const Vec2 size = content.Size();
        Along(min, axis) = Along(max, axis) = Along(pivot, axis) = start;
        content.SetAnchors(min, max);
        content.SetPivot(pivot);
        content.SetSize(size);
        SetAnchored(content, axis, 0);
    }
}

ScrollView::Range ScrollView::RangeOf(Axis axis) const {
    // A content of 1000 in a view of 400 hides 600: the range is 0 to -600 across, and 600
    // (bottom) to 0 (top) upwards. A content that is shorter than the view gets an empty range.
    const float hidden = std::max(0.0f, Along(Content().Size() - GetNode().Size(), axis));
    return axis == Axis::Horizontal ? Range{0, -hidden} : Range{hidden, 0};
}

Vec2 ScrollView::NormalizedPosition() const {
    // The answer for an axis that does not scroll or hides nothing; dividing by its empty range
    // would fail. Otherwise, with 600 hidden, an anchored y of 150 gives (150 - 600) / -600 =
    // 0.75.
    Vec2 normalized{0, 1};
    for (const Axis axis : Axes) {
        const Range range = RangeOf(axis);
        if (range.Zero == range.One || !Scrolls(axis)) continue;
        Along(normalized, axis) =
            (Along(Content().AnchoredPosition(), axis) - range.Zero) / (range.One - range.Zero);
    }
    return normalized;
}

void ScrollView::SetPosition(Axis axis, float normalized) {
    if (!Scrolls(axis)) return;
    Gui::LayOut(GetNode());
    const Range range = RangeOf(axis);
    // Not clamped, so a value outside 0 to 1 puts the content past its end until LateUpdate brings
    // it back.
    SetAnchored(Content(), axis, LerpUnclamped(range.Zero, range.One, normalized));
    Along(Velocity, axis) = 0;
}

void ScrollView::SetHorizontalPosition(float position) {
    SetPosition(Axis::Horizontal, position);
}

void ScrollView::SetVerticalPosition(float position) {
    SetPosition(Axis::Vertical, position);
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    for (const Axis axis : Axes) SetPosition(axis, Along(position, axis));
}

void ScrollView::Reveal(const Node& node) {
    Gui::LayOut(GetNode());
    const Rect view = GetNode().WorldRect();
    const Rect wanted = node.WorldRect();
    // Above zero where the node sticks out at the left or bottom; `over` is below zero where it
    // sticks out at the right or top. For a view from 0 to 400, a node from -30 to 50 shifts by 30
    // and one from 380 to 460 by -60. If the node is larger than the view, its top and right edges
    // win.
    const Vec2 under = view.Min - wanted.Min;
    const Vec2 over = view.Max - wanted.Max;
    const Vec2 shift = ToContentSpace(
        {std::min(std::max(under.x, 0.0f), over.x), std::min(std::max(under.y, 0.0f), over.y)});
    for (const Axis axis : Axes) {
        if (!Scrolls(axis)) continue;
        SetAnchored(Content(), axis, RangeOf(axis).Clamp(Along(Content().AnchoredPosition() + shift, axis)));
    }
    StopMovement();
}

Vec2 ScrollView::ToContentSpace(Vec2 screenDirection) const {
    const Vec2 local = GetNode().LocalToWorld().Inverse().Direction(screenDirection);
    // Anchored x runs the other way in a node that mirrors its children.
    return {GetNode().MirrorsChildren() ? -local.x : local.x, local.y};
}

bool ScrollView::AcceptsDrag(const PointerEvent& event) {
    const Vec2 moved = ToContentSpace(event.Position - event.PressPosition);
    // The larger part of the movement since the press decides, and a tie counts as vertical. A
    // move of (10, 4) is refused by a vertical list.
    return Scrolls(std::abs(moved.x) > std::abs(moved.y) ? Axis::Horizontal : Axis::Vertical);
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    _dragging = true;
    // Where the finger was a frame ago, so the OnDrag that follows in the same frame applies this
    // step, but not the travel before it.
    _dragOrigin = event.Position - event.Delta;
    _contentAtDragOrigin = _lastPosition = Content().AnchoredPosition();
    StopMovement();
    DragBegan(event);
}

void ScrollView::OnDrag(const PointerEvent& event) {
    // OnDisable clears the flag, so a view that is enabled again under the same finger does not
    // resume the drag.
    if (!_dragging) return;
    // Measured from the origin rather than added up step by step, so the resistance is applied
    // once to the whole pull.
    const Vec2 wanted = _contentAtDragOrigin + ToContentSpace(event.Position - _dragOrigin);
    for (const Axis axis : Axes) {
        if (!Scrolls(axis)) continue;
        const float inside = RangeOf(axis).Clamp(Along(wanted, axis));
        const float pull =
            Elastic ? Resisted(Along(wanted, axis) - inside, Along(GetNode().Size(), axis)) : 0;
        SetAnchored(Content(), axis, inside + pull);
    }
    Dragged(event);
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
    if (!std::exchange(_dragging, false)) return;
    // Clears only the speed; a pull past an end still fades in Coast.
    if (event.Cancelled || !Inertia) StopMovement();
    DragEnded(event);
}

bool ScrollView::OnWheel(float notches) {
    const Axis axis = Vertical ? Axis::Vertical : Axis::Horizontal;
    const Range range = RangeOf(axis);
    // With nothing to scroll, the turn goes to the nodes above. A view that is merely at its end
    // still keeps it.
    if (!Scrolls(axis) || range.Zero == range.One) return false;
    // Anchored y grows downwards through the list, so a notch up takes y from 150 to 80.
    const float step = (Vertical ? -notches : notches) * WheelStep;
    SetAnchored(Content(), axis, range.Clamp(Along(Content().AnchoredPosition(), axis) + step));
    StopMovement();
    return true;
}

void ScrollView::OnDisable() {
    _dragging = false;
    StopMovement();
}

void ScrollView::Coast(Axis axis, float seconds) {
    float& speed = Along(Velocity, axis);
    const float moved = Along(Content().AnchoredPosition(), axis) + speed * seconds;
    const float inside = RangeOf(axis).Clamp(moved);
    // Raised to the frame's seconds, so the fading does not depend on the frame rate. In 1/60 s a
    // pull of 100 shrinks to about 83.
    float pull = Elastic ? (moved - inside) * std::pow(PullKept, seconds) : 0;
    if (std::abs(pull) < 0.25f) pull = 0;
    // Past an end the speed dies far sooner than within the range, or it would work against the
    // spring.
    speed *= std::pow(moved == inside ? SpeedKept : PullKept * PullKept, seconds);
    if (std::abs(speed) < SlowestSpeed) speed = 0;
    SetAnchored(Content(), axis, inside + pull);
}

void ScrollView::LateUpdate() {
    const float seconds = Time::RealDelta();
    if (seconds <= 0 || GetNode().Children().empty()) return;
    if (_dragging) {
        // Blended over several frames, so one uneven frame does not decide the speed at release.
        // At 1/60 s the new measurement weighs a quarter.
        Velocity = Lerp(Velocity, (Content().AnchoredPosition() - _lastPosition) / seconds, seconds * 15);
    } else {
        // Needed at zero speed too: it also brings the content back after its range has shrunk.
        for (const Axis axis : Axes) {
            if (Scrolls(axis)) Coast(axis, seconds);
        }
    }
    const Vec2 position = Content().AnchoredPosition();
    if (std::exchange(_lastPosition, position) != position) OnValueChanged(NormalizedPosition());
}

}  // namespace engine
