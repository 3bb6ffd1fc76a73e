#pragma once

#include "game/foundation/Prelude.h"

namespace engine {
class LineRenderer;
class SpriteRenderer;
}  // namespace engine

namespace Pelvar {

/// The arrow, power circle, line cursor and collision preview about a striker. Lengths are in the striker's
/// frame, of which one unit is `StrikerScale` world units.
class AimDisplay : public Component {
public:
    /// How far the line cursor reaches beyond the arrow.
    static constexpr float CursorLength = 9.5f;

    /// The gap between the striker's centre and the arrow.
    float ArrowStart = 1.5f;
    /// Below 1 it shortens the line cursor.
    float LineCursorScale = 1;
    /// Whether the preview turns red when the striker would meet a pocket first.
    bool WarnsOfPockets = true;

    /// With `preview` the line cursor ends where the striker would meet something.
    void Draw(Vec2 striker, Vec2 force, bool preview);
    bool IsCursorShown() const { return _cursorShown; }
    void ShowCursor(bool shown) { _cursorShown = shown; }
    void Hide();

    void Awake() override;

private:
    void DrawArrow(Vec2 force);
    /// Returns where the line cursor ends.
    Vec2 DrawPreview(Vec2 force);

    Ref<SpriteRenderer> _circleRenderer;
    Ref<LineRenderer> ArrowRenderer;
    /// The dark edges keep the white lines visible on a pale board.
    Ref<LineRenderer> _arrowEdge;
    Ref<LineRenderer> _lineCursorEdge;
    Ref<SpriteRenderer> _arrowHead;
    Ref<LineRenderer> LineCursor;
    Ref<Node> CollisionCursorHolderTr;
    Ref<SpriteRenderer> CollisionCircle;
    Ref<LineRenderer> CollisionCursorLine;
    bool _cursorShown = false;
};

}  // namespace Pelvar
