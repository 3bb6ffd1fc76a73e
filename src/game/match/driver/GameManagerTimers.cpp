// The turn timers, and how a change of turn looks.
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/MatchInHand.h"
#include "game/match/board/HorizontalController.h"
#include "game/match/board/MatchBoard.h"
#include "game/match/discs/StrikeController.h"
#include "game/match/driver/GameManager.h"
#include "game/match/driver/MatchRoom.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"
#include "game/match/turns/TurnsSystem.h"
#include "game/ui/motion/AnimationCurves.h"

namespace Pelvar {
namespace {

/// The share of a turn that is left when the alarm starts.
constexpr float AlarmShare = 0.3f;

}  // namespace

void GameManager::BeginTimer(int seat) {
    if (_hasGameEnded || MatchInHand::Instance()->IsPaused) {
        PauseTimers();
        return;
    }
    Image& ring = *PlayerInfoUi[seat]->Timer;
    ring.SetActive(true);
    // Keeps the present opacity, so that the fade below starts from what is on screen.
    ring.SetColor(Layout::NamedColor("green").WithAlpha(ring.Alpha()));
    ring.SetFillAmount(1);
    Tweens::Fade(ring, 1, 0.2f);

    const float seconds = _timerAmount[seat];
    // Ends the former countdown, whose completion would otherwise still change the turn.
    seq.Kill();
    seq = Sequence(*this);
    // The ring drains evenly, so its fill is the share of time left. With a 10 second turn the
    // alarm comes at 7 seconds, when the fill is 0.3.
    seq.Insert(0, Tweens::Fill(ring, 0, seconds).SetEase(Ease::Linear))
        .InsertCallback(seconds * (1 - AlarmShare),
                        [this, seat] {
                            // PauseTimers leaves this flag set, and AlertGlowEffect would take it
                            // as an order to stop, so it has to be cleared first.
                            _isChangingTurns = false;
                            AlertGlowEffect(seat);
                            TimerAudio->Play();
                        })
        .OnComplete(*this, [this] { UITurnChanger(); });
}

// Pulses by calling itself again after every 0.6 seconds. It stops once the ring is empty or
// refilled, the game has ended or is paused, or a change of turn has set the flag, which is
// cleared as it is read. The extra 0.01 allows for a fill slightly above the alarm's share when
// the callback runs.
void GameManager::AlertGlowEffect(int seat) {
    Image& ring = *PlayerInfoUi[seat]->Timer;
    const bool runningOut = ring.FillAmount() > 0 && ring.FillAmount() <= AlarmShare + 0.01f;
    if (std::exchange(_isChangingTurns, false) || !runningOut || _hasGameEnded ||
        MatchInHand::Instance()->IsPaused)
        return;
    ring.SetColor(Layout::NamedColor("coral"));
    Sequence(ring)
        .Append(Tweens::Fade(ring, 0.5f, 0.3f))
        .Append(Tweens::Fade(ring, 1, 0.3f))
        .OnComplete(*this, [this, seat] { AlertGlowEffect(seat); });
}

void GameManager::PauseTimers() {
    seq.Kill();
    for (const auto& panel : PlayerInfoUi) Tweens::Kill(*panel->Timer);
    TimerAudio->Stop();
    // Ends a glow that is between two pulses.
    _isChangingTurns = true;
}

void GameManager::UITurnChanger() {
    _isChangingTurns = true;
    // The timer runs out on every device that shows it, but just the one with authority over the
    // shot asks for the change.
    if (IsShotAuthority()) View().Call("ChangeTurnsViaRPC", hosted::CallTarget::AllBuffered);
    StrikeController::Instance()->StopBotRoutine();
}

void GameManager::ChangeTurnsViaRPC(const hosted::CallInfo& call) {
    // A rejoiner learns the turn from the resynchronisation, not from the time-outs of the past.
    if (call.Replayed) return;
    if (call.Require(_hasGameBegun && SentByShooter(call), "it is not the sender's turn")) {
        TurnsSystem::Instance()->PullBackToChangeTurns();
    }
}

void GameManager::ResetSliders() {
    PauseTimers();
    for (const auto& panel : PlayerInfoUi) {
        if (panel == &PanelOnTurn()) continue;
        Image& ring = *panel->Timer;
        // Refilled after the fade, so the jump back to a full ring is not seen.
        Tweens::Fade(ring, 0, 0.2f).OnComplete(ring, [&ring] { ring.SetFillAmount(1); });
    }
}

void GameManager::ChangeTurnsUI() {
    const int onTurn = TurnsSystem::Instance()->CurrentTurnIndex;
    HorizontalController::Instance()->TurnOffOtherPlayer();
    // Must come before BeginTimer, because it stops all the timers and would kill the new one.
    ResetSliders();
    BeginTimer(onTurn);
    for (int seat = 0; seat < SeatCount(); ++seat) PlayerInfoUi[seat]->Emphasise(seat == onTurn, 0.25f);
}

void GameManager::FlipBoard(Action complete) {
    const Curve& ease = AnimationCurves::STANDARD_EASE_IN();
    const int facing = _rotateBoard ? TurnsSystem::Instance()->CurrentTurnIndex : 0;
    const CameraPose pose = PoseFor(facing);
    PlacePanelsFacing(facing);
    Node& camera = MatchBoard::Instance()->Cam->GetNode();
    // Brings an unfinished flip to its end first, so two moves do not pull at the camera together.
    Tweens::Complete(camera);
    Tweens::Rotate(camera, pose.Degrees, 0.15f).SetEase(ease);
    Tweens::Move(camera, pose.Position, 0.15f).SetEase(ease).OnComplete(*this, std::move(complete));
}

// Each panel stays at its own seat's side of the board, so the lit one is always beside the striker.
void GameManager::PlacePanelsFacing(int seat) const {
    // With exactly two seats, 1 - seat is the opposite one; other counts would give a wrong index.
    if (!MatchRoom::Current().IsLocalGame() || !IsSeat(seat) || SeatCount() != 2) return;
    PlayerInfoUi[seat]->GetNode().SetParent(_nearPlace.Get());
    PlayerInfoUi[1 - seat]->GetNode().SetParent(_farPlace.Get());
}

}  // namespace Pelvar
