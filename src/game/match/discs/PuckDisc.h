#pragma once

#include <optional>

#include "game/match/board/BoardNumbers.h"
#include "game/match/discs/DiscParts.h"

namespace Pelvar {

class Hole;

/// What the pucks of a match and of the tutorial share: coming to rest, the wall rebound, the fall into a
/// pocket and the flight to the score. The component sits on the body.
class PuckDisc : public Component {
public:
    static constexpr float PuckScale = BoardNumbers::PuckScale;
    /// At this speed or less a puck stops.
    static constexpr float RestSpeed = 0.5f;
    /// A rebound is at least `Zag2` fast, less in proportion below the speed `Zag`.
    static constexpr float Zag = 25;
    static constexpr float Zag2 = 3;

    PuckDisc(const Board& board, const DiscParts& parts);

    Ref<Rigidbody> Rb;
    Ref<CircleCollider> circleCollider;
    /// The display.
    Ref<Node> TargetPuckRenderer;
    Ref<SpriteRenderer> PuckSpriteRenderer;
    Ref<SpriteRenderer> Highlight;
    Ref<SpriteRenderer> Shadow;

    /// The puck's own place, as a local position in the pucks' holder.
    Vec2 SpotOnBoard;
    int Score;
    bool HasFallen = false;
    bool IsNotMoving = true;

    Vec2 Position() const { return GetNode().Position(); }
    /// Of the collider, before `PuckScale`.
    float Radius() const { return circleCollider->Radius; }
    bool IsQueen() const;
    /// On its way into a pocket, and not scored yet.
    bool IsFalling() const { return _falling; }

    /// Fades the face, the highlight and the shadow.
    void FadePictures(float alpha, float seconds) const;
    /// Takes the puck out of its pocket, or out of its fall or flight, and gives it back its look. The caller
    /// moves it, makes it solid and clears `HasFallen`.
    void ResetPuckValues();
    /// Switches the collider on and makes it solid.
    void MakeSolid() const;
    /// Stops dead.
    void Halt();

    void LateUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;

protected:
    /// Whether this device works out the puck's motion.
    virtual bool IsSimulated() const { return true; }
    /// The share of the way that the display moves towards the body in a physics step.
    virtual float FollowShare() const { return 1; }
    virtual void OnWallHit() = 0;
    virtual void OnPuckHit() = 0;

    /// Once each physics step.
    void DetectRest();
    /// Slides to `SpotOnBoard` and becomes solid there.
    void SlideToSpot();
    void FallInto(Hole& hole, float seconds, Action landed);
    /// Leaves the puck lying in the pocket, out of play.
    void LieIn(Hole& hole);
    /// After a moment, flies to that point of the screen and fades there.
    void FlyTo(Vec2 screenPosition, Action arrived);

    const Board& GetBoard() const { return *_board; }
    static int PickPuckHitSound();

private:
    /// All that the display's following reads, and the placements that it writes.
    struct Followed {
        std::uint32_t Display = 0;
        std::uint32_t Body = 0;
        std::uint32_t Camera = 0;
        std::uint32_t Highlight = 0;
        std::uint32_t Shadow = 0;
        Vec2 Target;
        float Share = 0;
        float Delta = 0;
        bool FaceShown = false;
        bool HighlightShown = false;
        bool ShadowShown = false;

        bool operator==(const Followed&) const = default;
    };
    Followed Observe(float share) const;

    void Rebound(Vec2 normal);
    void SetDrawOrder(int order) const;

    Ref<const Board> _board;
    Vec2 _lastFrameVelocity;
    Vec2 _relativeVelocity;
    /// The velocity that the last wall gave, until another disc or rest overrules it.
    std::optional<Vec2> _rebound;
    bool _falling = false;
    Job _flight;
    /// Kept after a frame whose following moved nothing: while it holds, the next would not either. Most
    /// pucks lie still through most frames, also during a shot.
    std::optional<Followed> _settled;
};

}  // namespace Pelvar
