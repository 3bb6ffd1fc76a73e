/*
 * Turns a touch on a slider's knob into a drag of the striker, and sets the fade, glow and knob
 * position of the sliders as turns change. FixedUpdate starts a drag when the touch lies on a
 * permitted knob, keeps it in CanPull, and ends it when the finger lifts or placing is no longer
 * allowed. The slider is looked up anew from TurnsSystem's turn index, so that index must be up to
 * date before the turn methods are called.
 */
#include "game/match/board/HorizontalController.h"

#include "engine/core/Input.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "game/match/board/BoardLayers.h"
#include "game/match/board/StrikerSlider.h"
#include "game/match/discs/StrikeController.h"
#include "game/match/driver/GameManager.h"
#include "game/match/driver/MatchRoom.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"
#include "game/match/turns/TurnsSystem.h"

namespace Pelvar {
namespace {

constexpr float ChangeSeconds = 0.3f;
constexpr float Dimmed = 0.5f;

Ref<HorizontalController> instance;

StrikerSlider& SliderOf(int seat) {
    return *GameManager::Instance()->PlayerInfoUi.at(seat)->Slider;
}

StrikerSlider& SliderOnTurn() {
    return SliderOf(TurnsSystem::Instance()->CurrentTurnIndex);
}

// Both players share the screen here, so each turn concerns the local player.
bool IsTwoOnOneDevice() {
    return MatchRoom::Current().IsLocalGame();
}

}  // namespace

const Ref<HorizontalController>& HorizontalController::Instance() {
    return instance;
}

void HorizontalController::Awake() {
    instance = this;
}

void HorizontalController::FixedUpdate() {
    const GameManager& match = *GameManager::Instance();
    StrikeController& striker = *StrikeController::Instance();
    const bool mayPlace = !match.IsHeldStill() && match.HasGameBegun() && !match.HasGameEnded() &&
                          striker.IsInBase && !striker.IsReturning && match.IsMyTurn();
    const Touch& touch = Input::GetTouch();
    if (!mayPlace || !touch.Down) {
        // The exchange clears the flag and yields its old value, so the sound is faded once at the
        // end of a drag and not on every idle step.
        if (!std::exchange(CanPull, false)) return;
        _sound.FadeOutSFX(*striker.Audio);
        // If the drag ended because placing is no longer allowed, the indicator is not started
        // again.
        if (mayPlace) striker.BeginRotatingTouchIndicator();
        return;
    }

    if (StrikerDisc::TouchBeganOnBoard()) {
        const Node* touched = Physics::OverlapPoint(striker.TouchPoint(), MaskOf(Layers::Slider));
        if (touched && CheckSliderTag(*touched)) {
            striker.CancelTouchIndicator();
            CanPull = true;
        }
    }
    // Once begun, a drag no longer needs the finger to be over the knob: DragTo uses the touch's
    // coordinate along the base line, and the knob's move drives the sound.
    if (CanPull)
        _sound.Follow(*striker.Audio, SliderOnTurn().DragTo(striker.TouchPoint(), striker.GetNode()));
}

bool HorizontalController::CheckSliderTag(const Node& touched) const {
    if (!IsTwoOnOneDevice()) return touched.Tag == Tags::FirstKnob || touched.Tag == Tags::OtherKnob;
    // On a shared device the tag keeps a player from picking up the other's knob. In other games
    // either tag will do, as FixedUpdate has already checked that it is the local player's turn.
    return touched.Tag ==
           (TurnsSystem::Instance()->CurrentTurnIndex == 0 ? Tags::FirstKnob : Tags::OtherKnob);
}

void HorizontalController::TurnOffOtherPlayer() {
    const GameManager& match = *GameManager::Instance();
    const TurnsSystem& turns = *TurnsSystem::Instance();
    const int previous = turns.PreviousTurnIndex();
    // A change between two other seats leaves the brightness alone. With MyIndex 0, a turn passing
    // from seat 1 to seat 2 is skipped, but from 0 to 1 it is shown.
    if (turns.CurrentTurnIndex == match.MyIndex() || previous == match.MyIndex() || IsTwoOnOneDevice()) {
        SliderOnTurn().Fade(1, ChangeSeconds);
        SliderOf(previous).Fade(Dimmed, ChangeSeconds);
    }
    // A turn that ran out has had no flick to put its glow out.
    SliderOf(previous).Glow->SetActive(false);
    if (match.IsMyTurn()) SetTurnGlow(true);
}

void HorizontalController::SetTurnGlow(bool active) {
    // The previous seat's glow goes out whatever the argument is; the argument applies to the seat
    // on turn.
    SliderOf(TurnsSystem::Instance()->PreviousTurnIndex()).Glow->SetActive(false);
    SliderOnTurn().Glow->SetActive(active);
    ResetSliderStrike();
}

void HorizontalController::ResetSliderStrike() {
    const StrikerSlider& slider = SliderOnTurn();
    // Moves the knob alone, not the striker. Zero is the middle of the base line, and the knob's
    // other coordinate is kept.
    Tweens::Move(*slider.PlayerMirror, slider.WithAlong(slider.PlayerMirror->Position(), 0), ChangeSeconds);
}

void HorizontalController::RefreshSlidersUi() {
    // Goes through all seats, not just the last two on turn, so the result does not depend on
    // which turn was shown before.
    for (int seat = 0; seat < GameManager::Instance()->SeatCount(); ++seat) {
        SliderOf(seat).Fade(seat == TurnsSystem::Instance()->CurrentTurnIndex ? 1 : Dimmed, ChangeSeconds);
    }
}

}  // namespace Pelvar
