/*
 * Holds the mechanics of one shot, from the drag to the moment everything rests. BeginDrag and
 * DragTo keep the two drag points and Force in step, LeaveBase and Launch start the shot, and
 * WatchForEndOfShot leads to OnShotSettled, which the derived class supplies. HasReleased and
 * `_canReset` must both be set before the watch does anything. Launch makes the collider solid,
 * and Sink and ClearShot turn it back into a trigger.
 */
#include "game/match/discs/StrikerDisc.h"

#include "engine/core/Input.h"
#include "engine/gui/Gui.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/match/board/Board.h"
#include "game/match/board/BoardLayers.h"
#include "game/match/board/PVL_InGameAudioManager.h"
#include "game/match/board/Scenery.h"
#include "game/match/discs/AimDisplay.h"

namespace Pelvar {

using Sounds = PVL_InGameAudioManager;

StrikerDisc::StrikerDisc(const Board& board, const DiscParts& parts)
    : Cam(board.Cam),
      StrikeTransform(parts.Body),
      StrikerRenderer(parts.Display),
      RStrike(parts.Mover),
      Collider(parts.Collider),
      SpriteRenderer(parts.Face),
      Highlight(parts.Highlight),
      Shadow(parts.Shadow),
      TouchIndicator(
          AddPicture(parts.Display, "TouchIndicator", "board/indicator", 4.8f, BoardOrder::Aim).GetNode()),
      Audio(parts.Body.Add<AudioSource>()),
      _aim(board.ElementsHolder->CreateChild("Aim").Add<AimDisplay>()) {
    TouchIndicator->SetActive(false);
    Audio->Volume = 0;
}

void StrikerDisc::LateUpdate() {
    FollowBody(*StrikerRenderer, *RStrike, FollowShare());
    FaceCamera(Highlight->GetNode());
    FaceCamera(Shadow->GetNode());
    if (TouchIndicator->ActiveSelf())
        TouchIndicator->SetLocalRotation(TouchIndicator->LocalRotation() - 0.8f);
}

void StrikerDisc::BeginRotatingTouchIndicator() {
    TouchIndicator->SetActive(true);
    TouchIndicator->SetLocalRotation(0);
}

void StrikerDisc::CancelTouchIndicator() {
    TouchIndicator->SetActive(false);
}

void StrikerDisc::FadePictures(float alpha, float seconds) const {
    for (const auto& picture : {SpriteRenderer, Highlight, Shadow}) Tweens::Fade(*picture, alpha, seconds);
}

void StrikerDisc::PlayAudio(const AudioClip& clip) {
    Sounds::Instance()->PlaySFX(clip);
}

bool StrikerDisc::TouchBeganOnBoard() {
    return Input::GetTouch().Began && !Gui::OwnsTouch();
}

Vec2 StrikerDisc::TouchPoint() const {
    return Cam->ScreenToWorld(Input::GetTouch().Position);
}

bool StrikerDisc::IsStrikerAt(Vec2 point) {
    return Physics::OverlapPoint(point, MaskOf(Layers::Striker) | MaskOf(Layers::StrikerTouch)) != nullptr;
}

// The force points against the drag at twice its length. A drag of (3, 4) gives (-6, -8). One of
// (6, 8) is 10 long, so it is first cut to (4.2, 5.6) and gives (-8.4, -11.2), which is MaxForce,
// 14. A zero drag is under the limit, so it is never normalized.
Vec2 StrikerDisc::ForceOfDrag(Vec2 drag) {
    if (drag.SqrLength() > MaxDrag * MaxDrag) drag = drag.Normalized() * MaxDrag;
    return drag * -2;
}

void StrikerDisc::BeginDrag(Vec2 point) {
    CanDraw = true;
    CancelTouchIndicator();
    _initialMousePos = point;
}

void StrikerDisc::DragTo(Vec2 point) {
    _endMousePos = point;
    Force = ForceOfDrag(_endMousePos - _initialMousePos);
    EnableDrawing = true;
}

void StrikerDisc::ClearAim() {
    // With both points equal, DragLength is 0 again.
    Force = _initialMousePos = _endMousePos = {};
    EnableDrawing = CanDraw = false;
    _aim->Hide();
}

void StrikerDisc::LeaveBase() {
    _aim->Hide();
    // Force is left as it is, because Flick still hands it to Launch after sending the release.
    EnableDrawing = CanDraw = IsInBase = false;
    HasReleased = true;
    _canReset = false;
    // Just after the flick the striker may still be slow enough to count as stopped. The watch
    // stays off for 0.2 seconds, so that this is not taken for the end of the shot.
    _resetDelay = Invoke(0.2f, [this] { DelayResetBall(); });
}

void StrikerDisc::Launch(Vec2 force) {
    Collider->IsTrigger = false;
    // Clearing the old motion makes the shot depend on the force alone. The strongest force, 14,
    // gives an impulse of 140 and a spin of 70.
    RStrike->Velocity = {};
    RStrike->AddImpulse(force * 10);
    RStrike->AngularVelocity = force.Length() * 5;
}

void StrikerDisc::PlayRollingSound() {
    // The sound of placing the striker may still be fading out.
    Tweens::Kill(*Audio);
    Audio->Loop = false;
    Audio->Clip = Sounds::Instance()->StrikeDrag;
    Audio->Play();
}

void StrikerDisc::SetRollingVolume(float speed) {
    // A speed of 40 gives a volume of 0.4; from 80 upwards it stays at 0.8.
    Audio->Volume = std::clamp(speed / 100, 0.0f, 0.8f);
}

bool StrikerDisc::IsEverythingStill() const {
    return RStrike->Speed() <= RestSpeed && ArePucksStill();
}

void StrikerDisc::WatchForEndOfShot() {
    if (!HasReleased || !_canReset || !IsEverythingStill()) return;
    // Cleared before the job starts, so that the steps during its one-second wait do not start
    // another.
    HasReleased = false;
    _endOfShot = StartStep(ReturnPuckBuffer());
}

Step StrikerDisc::ReturnPuckBuffer() {
    co_await Seconds(1);
    if (IsEverythingStill()) {
        OnShotSettled();
    } else {
        // The creeping striker has nudged a puck: watch again.
        HasReleased = true;
    }
}

void StrikerDisc::Sink(Vec2 pocket, float seconds, Action landed) {
    // Set at the start of the fall and not at the landing, so further contacts with the pocket are
    // ignored meanwhile.
    _hasFallen = true;
    RStrike->Velocity = {};
    // Below the surface, where no puck can knock it out again.
    Collider->IsTrigger = true;
    // The first number of each entry is its start within the sequence: the tint runs from 0.01 to
    // 0.31 seconds, the sound comes at 0.05 and the shrinking runs from 0.2 to 0.3.
    _fall = Sequence(*this)
                .Insert(0.01f, Tweens::Move(GetNode(), pocket, seconds)
                                   .SetEase(Ease::Linear)
                                   .OnComplete(*this, std::move(landed)))
                .Insert(0.01f, Tweens::Tint(*SpriteRenderer, SunkColor, 0.3f))
                .InsertCallback(0.05f, [] { Sounds::Play(&Sounds::StrikerFallFX); })
                .Insert(0.2f, Tweens::Scale(*StrikerRenderer, 0.9f * StrikerScale, 0.1f));
}

void StrikerDisc::ClearShot() {
    // A delay left running would set `_canReset` too early in the next shot, and a left-over
    // `_endOfShot` could settle that shot before its time. Position, tint and scale stay as Sink
    // left them, so the caller has to restore those.
    _resetDelay.Stop();
    _endOfShot.Stop();
    _fall.Kill();
    HasReleased = _canReset = _hasFallen = false;
    RStrike->Velocity = {};
    RStrike->AngularVelocity = 0;
    Collider->IsTrigger = true;
}

}  // namespace Pelvar
