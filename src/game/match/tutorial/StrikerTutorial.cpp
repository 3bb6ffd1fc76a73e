/*
 * Runs the striker's turn over and over: aim in the base, shoot, wait for the discs to rest, go
 * home. A shot ends in one of two ways. If the striker stays on the board, OnShotSettled sends it
 * back; if it sinks, the foul banner runs first and its callback does so. Both meet in
 * ReturnPuckToBase, and ResetValues then opens the next turn and tells TutorialManager.
 */
#include "game/match/tutorial/StrikerTutorial.h"

#include "engine/core/Input.h"
#include "engine/physics/Collision.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/match/board/BoardLayers.h"
#include "game/match/board/PVL_InGameAudioManager.h"
#include "game/match/discs/AimDisplay.h"
#include "game/match/tutorial/TutorialManager.h"

namespace Pelvar {
namespace {

using Sounds = PVL_InGameAudioManager;

TutorialManager& Lesson() {
    return *TutorialManager::Instance();
}

}  // namespace

void StrikerTutorial::Start() {
    StartPos = Position();
    Aim().ArrowStart = 0;
    Aim().WarnsOfPockets = false;
}

void StrikerTutorial::Update() {
    if (!Lesson().CanPullStriker) return;
    if (IsInBase) {
        StrikerLogic();
    } else {
        SetRollingVolume(RStrike->Speed());
        WatchForEndOfShot();
    }
}

void StrikerTutorial::StrikerLogic() {
    if (TouchBeganOnBoard() && IsStrikerAt(TouchPoint())) {
        BeginDrag(TouchPoint());
        Lesson().CancelHandAnimation();
    }
    if (!CanDraw) return;

    const Touch& touch = Input::GetTouch();
    DragTo(TouchPoint());
    if (touch.Down) {
        // At exactly MinDrag the cursor is left as it was, yet a release at that length still
        // shoots; anything shorter drops the aim.
        if (DragLength() != MinDrag) Aim().ShowCursor(DragLength() > MinDrag);
        Aim().Draw(Position(), Force, true);
    } else if (touch.Ended && DragLength() >= MinDrag) {
        Flick();
    } else {
        ClearAim();
        BeginRotatingTouchIndicator();
    }
}

void StrikerTutorial::Flick() {
    PlayRollingSound();
    LeaveBase();
    Launch(Force);
    Lesson().OnFlick();
}

void StrikerTutorial::OnCollisionEnter(const Collision& collision) {
    Sounds::Play(collision.Other.Tag == Tags::Wall ? &Sounds::StrikerWallHit : &Sounds::PucksHit);
}

void StrikerTutorial::OnTriggerStay(const Collision& collision) {
    // _returning keeps the pockets from catching the striker while the tween carries it home.
    if (collision.Other.Tag != Tags::Pocket || HasFallen() || _returning) return;
    const Vec2 pocket = collision.Other.Position();
    if (Distance(Position(), pocket) >= BoardNumbers::PocketReach) return;
    Sink(pocket, FallSeconds(RStrike->Speed()), [this] { DelayedTextFade(); });
}

void StrikerTutorial::DelayedTextFade() {
    Lesson().Foul(Guard([this] {
        // A stage started by DeductPoints waits for IsInBase, so its puck moves only once the
        // striker is home.
        Lesson().DeductPoints();
        ReturnPuckToBase();
    }));
}

bool StrikerTutorial::ArePucksStill() const {
    return Lesson().StillPucks();
}

void StrikerTutorial::OnShotSettled() {
    if (!HasFallen()) ReturnPuckToBase();
}

void StrikerTutorial::ReturnPuckToBase() {
    ClearShot();
    _returning = true;
    Audio->Stop();
    Sounds::Play(&Sounds::StrikeDragBack);
    Tweens::Scale(*StrikerRenderer, StrikerScale, 0.5f);
    Tweens::Rotate(GetNode(), 0, 0.5f);
    // All three tweens take 0.5 s, so scale and angle are restored by the time the move ends and
    // ResetValues reopens the base.
    Tweens::Move(GetNode(), StartPos, 0.5f).OnComplete(*this, [this] { ResetValues(); });
}

void StrikerTutorial::ResetValues() {
    _returning = false;
    IsInBase = true;
    SpriteRenderer->SetColor(Color::White());
    BeginRotatingTouchIndicator();
    Lesson().OnStrikerBack();
}

}  // namespace Pelvar
