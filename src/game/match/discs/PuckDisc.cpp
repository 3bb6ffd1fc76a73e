/*
 * Carries a puck through rest, wall rebounds, the fall into a pocket and the flight to the score,
 * and brings its pictures after it each frame. DetectRest has to run once a physics step, because
 * a wall hit mirrors the velocity noted there. A fall ends with the puck parked under the pocket's
 * node; ResetPuckValues takes it out again, after which the collider and the fallen flag still
 * have to be restored, as the end of SlideToSpot does.
 */
#include "game/match/discs/PuckDisc.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/match/board/Board.h"
#include "game/match/board/BoardLayers.h"
#include "game/match/board/Hole.h"
#include "game/match/board/PVL_InGameAudioManager.h"

namespace Pelvar {
namespace {

using Sounds = PVL_InGameAudioManager;

// A tag that is neither black nor white scores 50, as the red queen does.
int ScoreOf(const Node& puck) {
    if (puck.Tag == Tags::Black) return 5;
    return puck.Tag == Tags::White ? 10 : 50;
}

int PickIndex(const std::vector<AudioClip>& clips) {
    return Random::EffectRange(0, static_cast<int>(clips.size()));
}

}  // namespace

PuckDisc::PuckDisc(const Board& board, const DiscParts& parts)
    : Rb(parts.Mover),
      circleCollider(parts.Collider),
      TargetPuckRenderer(parts.Display),
      PuckSpriteRenderer(parts.Face),
      Highlight(parts.Highlight),
      Shadow(parts.Shadow),
      Score(ScoreOf(parts.Body)),
      _board(board) {}

bool PuckDisc::IsQueen() const {
    return GetNode().Tag == Tags::Red;
}

int PuckDisc::PickPuckHitSound() {
    return PickIndex(Sounds::Instance()->PuckFX);
}

// At a full share the frame time counts as 0, because FollowBody ignores it then; otherwise frames
// of uneven length would compare as different and a resting puck would never settle.
PuckDisc::Followed PuckDisc::Observe(float share) const {
    return {.Display = TargetPuckRenderer->PlacementVersion(),
            .Body = GetNode().PlacementVersion(),
            .Camera = _board->Cam->GetNode().PlacementVersion(),
            .Highlight = Highlight->GetNode().PlacementVersion(),
            .Shadow = Shadow->GetNode().PlacementVersion(),
            .Target = Rb->SmoothPosition(),
            .Share = share,
            .Delta = share >= 1 ? 0 : Time::Delta(),
            .FaceShown = PuckSpriteRenderer->Enabled(),
            .HighlightShown = Highlight->Enabled(),
            .ShadowShown = Shadow->Enabled()};
}

void PuckDisc::LateUpdate() {
    const float share = HasFallen ? 1 : FollowShare();
    const Followed before = Observe(share);
    if (_settled == before) return;
    FollowBody(*TargetPuckRenderer, *Rb, share);
    const float cameraAngle = _board->Cam->GetNode().Rotation();
    // Through plain pointers: a list of the references would copy each one, every frame.
    for (SpriteRenderer* picture : {&*Highlight, &*Shadow}) {
        picture->GetNode().SetRotation(cameraAngle);
        // The rules hide a covered queen by her face alone.
        picture->SetEnabled(PuckSpriteRenderer->Enabled());
    }
    // A second look after the work: if a placement or a switch changed, the two differ and the
    // next frame does the work again.
    _settled = Observe(share) == before ? std::optional(before) : std::nullopt;
}

void PuckDisc::DetectRest() {
    // Noted before the stop below, so it turns zero only in the step after the puck came to rest.
    // Rebound takes zero to mean that the puck lay still.
    _lastFrameVelocity = Rb->Velocity;
    // A fallen puck keeps the resting state that Halt gave it, so its way into the pocket does not
    // count as motion.
    if (HasFallen) return;
    IsNotMoving = Rb->Speed() <= RestSpeed;
    if (IsNotMoving) {
        Rb->Velocity = {};
        _rebound.reset();
    }
}

void PuckDisc::OnCollisionEnter(const Collision& collision) {
    if (!IsSimulated()) return;
    if (collision.Other.Tag == Tags::Wall) {
        OnWallHit();
        if (!HasFallen) Rebound(collision.Normal);
        return;
    }
    // Rebound falls back on this if the struck puck meets a wall before its own velocity has been
    // noted.
    _relativeVelocity = collision.RelativeVelocity;
    _rebound.reset();
    if (Tags::IsPuck(collision.Other)) OnPuckHit();
}

void PuckDisc::OnCollisionStay(const Collision& collision) {
    if (collision.Other.Tag != Tags::Wall || !_rebound || HasFallen || !IsSimulated()) return;
    // Restores the mirrored velocity while the wall is still touched, so that the contact cannot
    // slow or bend it. A puck at rest speed is left alone, or it would never stop there.
    if (Rb->Speed() > RestSpeed) Rb->Velocity = *_rebound;
}

// A wall gives back all of a puck's speed, whatever the materials would do.
void PuckDisc::Rebound(Vec2 normal) {
    // A puck that lay still until this very step moves as the disc that struck it did.
    const Vec2 incoming = _lastFrameVelocity == Vec2{} ? _relativeVelocity : _lastFrameVelocity;
    const Vec2 direction = incoming.Normalized();
    // Turned within this step: the mirror image would point into the wall, so the physics' own bounce stands.
    if (Dot(direction, normal) >= 0) return;

    const float speed = std::max(incoming.Length(), Zag2 * Clamp01(incoming.Length() / Zag));
    // Flips the part along the normal and keeps the part along the wall: (3, -4) against a wall
    // with normal (0, 1) leaves as (3, 4), still 5 fast.
    _rebound = (direction - 2 * Dot(direction, normal) * normal) * speed;
    // In a corner the second wall follows within the step.
    Rb->Velocity = _lastFrameVelocity = *_rebound;
}

// The collider and the fallen flag stay as they were until the slide ends, so a puck that counts
// as fallen takes part in play again only at its spot.
void PuckDisc::SlideToSpot() {
    Tweens::LocalMove(GetNode(), SpotOnBoard, BoardNumbers::GatherSeconds)
        .SetEase(Ease::InOutSine)
        .OnComplete(*this, [this] {
            MakeSolid();
            HasFallen = false;
        });
}

void PuckDisc::MakeSolid() const {
    circleCollider->SetEnabled(true);
    circleCollider->IsTrigger = false;
}

// The noted velocity and the kept rebound go too; a wall contact could otherwise set the puck
// moving again.
void PuckDisc::Halt() {
    Rb->Velocity = _lastFrameVelocity = {};
    _rebound.reset();
    IsNotMoving = true;
}

void PuckDisc::FallInto(Hole& hole, float seconds, Action landed) {
    Halt();
    HasFallen = true;
    // As a trigger it passes through other discs and walls on its way in.
    circleCollider->IsTrigger = true;
    Sounds& sounds = *Sounds::Instance();
    sounds.PlaySFX(sounds.PuckFallFX[PickIndex(sounds.PuckFallFX)]);

    Tweens::Scale(*TargetPuckRenderer, 0.95f * PuckScale, seconds);
    Tweens::Tint(*PuckSpriteRenderer, SunkColor, seconds);
    _falling = true;
    Tweens::Move(GetNode(), hole.Position(), seconds)
        .OnComplete(*this, [this, pocket = Ref<Hole>(hole), landed] {
            // Parks the puck before the callback, which therefore finds it in the pocket and no
            // longer falling.
            LieIn(*pocket);
            Call(landed);
        });
}

// Sets the fallen state itself, so it does not depend on FallInto having run before.
void PuckDisc::LieIn(Hole& hole) {
    Halt();
    _falling = false;
    HasFallen = true;
    circleCollider->SetEnabled(false);
    Rb->FreezePosition = true;
    // The parent comes first, so that the zero position below means the pocket's centre.
    GetNode().SetParent(&hole.GetNode());
    GetNode().SetLocalPosition({});
}

void PuckDisc::FlyTo(Vec2 screenPosition, Action arrived) {
    _flight.Stop();
    _flight = Invoke(0.5f, [this, screenPosition, arrived] {
        Sounds::Play(&Sounds::PuckScored);
        SetDrawOrder(BoardOrder::Flying);
        Tweens::Tint(*PuckSpriteRenderer, Color::White(), 0.2f);
        // The target is converted when the flight starts, not when it is ordered, so a camera
        // change during the delay is taken into account.
        Tweens::Move(GetNode(), _board->Cam->ScreenToWorld(screenPosition), 0.5f)
            .OnComplete(*this, [this, arrived] {
                FadePictures(0, 0.1f);
                Call(arrived);
            });
    });
}

void PuckDisc::FadePictures(float alpha, float seconds) const {
    for (const auto& picture : {PuckSpriteRenderer, Highlight, Shadow})
        Tweens::Fade(*picture, alpha, seconds);
}

void PuckDisc::ResetPuckValues() {
    // The delayed flight and the running tweens go first, or they would keep writing the position,
    // scale and colours restored below.
    _flight.Stop();
    _falling = false;
    Tweens::Kill(GetNode());
    Tweens::Kill(*TargetPuckRenderer);
    for (const auto& picture : {PuckSpriteRenderer, Highlight, Shadow}) {
        Tweens::Kill(*picture);
        picture->SetColor(Color::White());
    }
    Halt();
    Rb->FreezePosition = false;
    PuckSpriteRenderer->SetEnabled(true);
    SetDrawOrder(BoardOrder::Puck);
    GetNode().SetParent(_board->PucksHolder.Get(), true);
    TargetPuckRenderer->SetLocalScale(PuckScale);
}

// The shadow is left out and keeps the order it was built with, even in flight.
void PuckDisc::SetDrawOrder(int order) const {
    PuckSpriteRenderer->SortingOrder = Highlight->SortingOrder = order;
}

}  // namespace Pelvar
