#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"
#include "game/match/board/BoardNumbers.h"
#include "game/match/discs/DiscParts.h"

namespace engine {
class Camera;
}

namespace Pelvar {

class AimDisplay;

/// What the strikers of a match and of the tutorial share: turning a drag into a force, the flick, the fall
/// into a pocket and the test for the end of the shot. The component sits on the body.
class StrikerDisc : public Component {
public:
    static constexpr float StrikerScale = BoardNumbers::StrikerScale;
    /// A shorter drag is no shot, and a longer one no stronger.
    static constexpr float MinDrag = 1.3f;
    static constexpr float MaxDrag = 7;
    static constexpr float MaxForce = 2 * MaxDrag;
    /// At this speed or less the striker counts as stopped.
    static constexpr float RestSpeed = 0.8f;

    StrikerDisc(const Board& board, const DiscParts& parts);

    Ref<Camera> Cam;
    /// The body and the display.
    Ref<Node> StrikeTransform;
    Ref<Node> StrikerRenderer;
    Ref<Rigidbody> RStrike;
    Ref<CircleCollider> Collider;
    Ref<engine::SpriteRenderer> SpriteRenderer;
    Ref<engine::SpriteRenderer> Highlight;
    Ref<engine::SpriteRenderer> Shadow;
    Ref<Node> TouchIndicator;
    /// For the sliding sound.
    Ref<AudioSource> Audio;

    Vec2 Force;
    /// It rests on a base line, and may be placed and aimed.
    bool IsInBase = true;
    /// A drag that began on the striker is in progress.
    bool CanDraw = false;
    /// The aim display is live.
    bool EnableDrawing = false;
    /// It was flicked, and the end of the shot has not been seen yet.
    bool HasReleased = false;

    static Vec2 ForceOfDrag(Vec2 drag);
    static constexpr float Radius() { return BoardNumbers::StrikerColliderRadius * StrikerScale; }
    Vec2 Position() const { return GetNode().Position(); }
    bool HasFallen() const { return _hasFallen; }

    /// Whether a touch has just begun, and not on the interface.
    static bool TouchBeganOnBoard();
    /// The finger's point on the board.
    Vec2 TouchPoint() const;

    void BeginRotatingTouchIndicator();
    void CancelTouchIndicator();
    /// Fades the face, the highlight and the shadow.
    void FadePictures(float alpha, float seconds) const;
    static void PlayAudio(const AudioClip& clip);

    void LateUpdate() override;

protected:
    /// Whether every puck has stopped, and none is still falling.
    virtual bool ArePucksStill() const = 0;
    virtual void OnShotSettled() = 0;
    /// The share of the way that the display moves towards the body in a physics step.
    virtual float FollowShare() const { return 1; }

    static bool IsStrikerAt(Vec2 point);
    void BeginDrag(Vec2 point);
    void DragTo(Vec2 point);
    float DragLength() const { return Distance(_initialMousePos, _endMousePos); }
    void ClearAim();

    /// The striker leaves its base: what every device does at the flick.
    void LeaveBase();
    /// What only the simulating device does.
    void Launch(Vec2 force);
    void PlayRollingSound();
    void SetRollingVolume(float speed);
    /// Call each step of a shot: raises `OnShotSettled` once everything has been still for a second.
    void WatchForEndOfShot();
    void Sink(Vec2 pocket, float seconds, Action landed);
    /// Forgets the shot, wherever the striker is.
    void ClearShot();

    AimDisplay& Aim() const { return *_aim; }

private:
    void DelayResetBall() { _canReset = true; }
    bool IsEverythingStill() const;
    Step ReturnPuckBuffer();

    Ref<AimDisplay> _aim;
    Vec2 _initialMousePos;
    Vec2 _endMousePos;
    bool _canReset = false;
    bool _hasFallen = false;
    Job _resetDelay;
    Job _endOfShot;
    Tween _fall;
};

}  // namespace Pelvar
