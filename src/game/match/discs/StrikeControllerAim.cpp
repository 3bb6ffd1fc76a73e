/*
 * Turns the touch of the player on turn into a drag, a drawn aim and at last a flick or a cancel.
 * PlayerStrikerLogic runs the whole path: TakeTouch moves the drag on, DrawPlayerAim shows it, and
 * a touch that is no longer down ends it. CanDraw ties these steps together, as it tells whether a
 * drag is in progress. What other devices must also do goes out as calls on `_view`, while the
 * impulse is applied by the device that runs Flick.
 */
#include "engine/core/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/board/BoardLayers.h"
#include "game/match/board/HorizontalController.h"
#include "game/match/discs/AimDisplay.h"
#include "game/match/discs/AimSettings.h"
#include "game/match/discs/StrikeController.h"
#include "game/match/driver/GameManager.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"

namespace Pelvar {
namespace {

using hosted::CallTarget;

}  // namespace

void StrikeController::PlayerStrikerLogic() {
    const bool myTurn = GameManager::Instance()->IsMyTurn();
    const Touch& touch = Input::GetTouch();
    if (myTurn && (touch.Down || touch.Ended)) TakeTouch();
    if (EnableDrawing) DrawPlayerAim();
    if (!myTurn || !CanDraw || touch.Down) return;

    // A drag of 1.3 flicks and one of 1.2 cancels. A touch that is neither down nor ended counts
    // as lost, so it cancels whatever the length.
    if (touch.Ended && DragLength() >= MinDrag) {
        FlickByPlayer();
    } else {
        _view->Call("CancelStriker", CallTarget::All);
        BeginRotatingTouchIndicator();
    }
}

void StrikeController::TakeTouch() {
    const bool mayTake = !CanDraw && !_isOnTopOfPuck && !GameManager::Instance()->IsMenuOpen();
    // The touch must have begun on the striker: a finger that slides onto it from elsewhere starts
    // no drag.
    if (mayTake && TouchBeganOnBoard() && IsStrikerAt(TouchPoint())) BeginDrag(TouchPoint());
    if (!CanDraw) return;
    if (AimSettings::EdgeZoomEnabled()) _edgeZoom.Follow(*Cam, CamZoom, Input::GetTouch().Position.x);
    // Runs on the frame of the release too, so the caller measures the drag up to the point where
    // the finger left.
    DragTo(TouchPoint());
}

void StrikeController::DrawPlayerAim() {
    // Asking IsCursorShown first sends a call only when the drag crosses MinDrag, not on every
    // frame.
    if (CanDraw && !Aim().IsCursorShown() && DragLength() > MinDrag) {
        _view->Call("TurnOnLineCursorViaRPC", CallTarget::All);
    } else if (CanDraw && Aim().IsCursorShown() && DragLength() < MinDrag) {
        _view->Call("TurnOffLineCursorViaRPC", CallTarget::All);
    }
    Aim().Draw(Position(), Force, _collisionCursorEnabled && AimSettings::CollisionCursorEnabled());
}

void StrikeController::FlickByPlayer() {
    _edgeZoom.ZoomIn(*Cam, CamZoom);
    HorizontalController::Instance()->TurnOffOtherPlayer();
    Flick();
    const GameManager& match = *GameManager::Instance();
    ++match.PlayerInfoUi.at(match.MyIndex())->NumOfStrikesPerPlayer;
    TurnsUnplayed = 0;
    HasPlayed = true;
}

void StrikeController::Flick() {
    _view->Call("PlayAudioViaRPC", CallTarget::All, int{Rolling});
    _view->Call("ReleaseStriker", CallTarget::All, Force);
    Launch(Force);
    HorizontalController::Instance()->SetTurnGlow(false);
    _view->Call("TurnOnStrikerElements", CallTarget::AllBuffered);
}

// The shot itself reaches the other devices through the state stream, so the force is not used.
void StrikeController::ReleaseStriker(hosted::RoomPoint) {
    // A repeated call ends here, since LeaveBase clears IsInBase.
    if (IsReturning || !IsInBase) return;
    LeaveBase();
    GameManager::Instance()->PauseTimers();
    _isDragAudioPlaying = true;
}

void StrikeController::CancelStriker() {
    _edgeZoom.ZoomIn(*Cam, CamZoom);
    ClearAim();
}

void StrikeController::CancelStrikerViaRPC(const hosted::CallInfo& call) {
    // A late call from the previous seat must not take away the aim of this device's player.
    if (call.FromSelf || !CanDraw) CancelStriker();
}

void StrikeController::TurnOnLineCursorViaRPC() {
    Aim().ShowCursor(true);
}

void StrikeController::TurnOffLineCursorViaRPC() {
    Aim().ShowCursor(false);
}

void StrikeController::DetectPuckBelow() {
    const bool overPuck =
        IsInBase && !IsReturning && Physics::CircleCast(Position(), Radius(), {}, 0, MaskOf(Layers::Puck));
    // The exchange stores the new state and yields the old one, so the alpha is set only on a
    // change.
    if (std::exchange(_isOnTopOfPuck, overPuck) != overPuck) SpriteRenderer->SetAlpha(overPuck ? 0.5f : 1);
}

}  // namespace Pelvar
