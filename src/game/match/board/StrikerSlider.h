#pragma once

#include "game/foundation/Prelude.h"

namespace engine {
class SpriteRenderer;
}

namespace Pelvar {

/// Where the striker goes for one seat.
struct StrikerBase {
    /// The middle of the base line.
    Ref<Node> BasePosition;
    /// Off the board, behind the base line.
    Ref<Node> OutBoundsBase;
};

/// The placement slider of one side of the board: 0 at -y, 1 at -x, 2 at +y, 3 at +x. It starts switched off,
/// and `SetActive(true)` shows it; its base and limits hold either way.
class StrikerSlider : public Component {
public:
    explicit StrikerSlider(int side);

    /// The knob, and the track that it runs in.
    Ref<Node> PlayerMirror;
    Ref<Node> MirrorBase;
    Ref<SpriteRenderer> StrikerSprite;
    Ref<SpriteRenderer> StrikerHighlight;
    Ref<Node> StrikerShadow;
    Ref<Node> Glow;
    StrikerBase Base;
    /// The ends of the base line; the high one has the larger world coordinate.
    Ref<Node> LimitHigh;
    Ref<Node> LimitLow;

    /// Makes the slider's parts below `parent`.
    static StrikerSlider& Create(Node& parent, int side);

    bool IsHorizontal() const { return _side % 2 == 0; }
    /// A point's coordinate along the base line.
    float Along(Vec2 point) const { return IsHorizontal() ? point.x : point.y; }
    /// The point with that coordinate replaced.
    Vec2 WithAlong(Vec2 point, float along) const;
    float ClampAlong(float along) const;
    /// Puts the knob and the striker as near to the point as the base line allows. Returns the knob's move.
    float DragTo(Vec2 point, Node& striker) const;
    /// Fades all of the slider's sprites.
    void Fade(float alpha, float seconds) const;

    void LateUpdate() override;

private:
    int _side;
};

}  // namespace Pelvar
