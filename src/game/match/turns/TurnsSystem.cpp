/*
 * Takes the striker away after a shot and brings it back for the next one, deciding in between
 * whether the turn passes. PullBackToChangeTurns leads through EndShot to PullBack, whose finished
 * move calls ChangeTurns; ReturnStrikerToBase then moves the striker in and ends in BeginTurn.
 * RestartTurn joins this path at ReturnStrikerToBase. IsReturning and the hold on incoming calls
 * are set at the start and lifted in BeginTurn, so a path that never gets there leaves both in
 * force.
 */
#include "game/match/turns/TurnsSystem.h"

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/match/board/PVL_InGameAudioManager.h"
#include "game/match/board/StrikerSlider.h"
#include "game/match/discs/StrikeController.h"
#include "game/match/driver/GameManager.h"
#include "game/match/driver/MatchRoom.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"
#include "hosted/rooms/RoomClient.h"

namespace Pelvar {
namespace {

using Sounds = PVL_InGameAudioManager;

constexpr float PullBackSeconds = 0.4f;
constexpr float ReturnSeconds = 0.5f;
constexpr double LateCallSeconds = 2;
/// After more turns than this in a row without a shot, a player's turns are short.
constexpr int IdleTurnsAllowed = 2;

Ref<TurnsSystem> instance;

GameManager& Match() {
    return *GameManager::Instance();
}

StrikeController& Striker() {
    return *StrikeController::Instance();
}

}  // namespace

REGISTER_COMPONENT(TurnsSystem);

const Ref<TurnsSystem>& TurnsSystem::Instance() {
    return instance;
}

void TurnsSystem::Awake() {
    instance = this;
}

int TurnsSystem::PreviousTurnIndex() const {
    // With four seats, the one before 0 is 3. With no seats yet the result is 0 rather than -1.
    return CurrentTurnIndex > 0 ? CurrentTurnIndex - 1 : std::max(Match().SeatCount() - 1, 0);
}

int TurnsSystem::NextTurnIndex() const {
    // The lower limit of 1 avoids a division by zero while there are no seats.
    return (CurrentTurnIndex + 1) % std::max(Match().SeatCount(), 1);
}

bool TurnsSystem::HasJustPassed() const {
    // Until the first turn has passed there is no time to compare, and the answer is false.
    return _passedAt && Time::Now() - *_passedAt < LateCallSeconds;
}

void TurnsSystem::PullBackToChangeTurns() {
    // The flag is read and set in one step, so of several requests to end the same shot only the
    // first goes on.
    if (std::exchange(Striker().IsReturning, true)) return;
    // Whatever arrives from here on belongs to the next turn, which a quicker device may be in already.
    hosted::RoomClient::Instance().HoldIncoming(*this);
    Match().PauseTimers();
    _endingShot = StartStep(EndShot());
}

Step TurnsSystem::EndShot() {
    // PullBack asks whether the shot scored, so it must wait until the shot is settled.
    co_await Match().SettleShot();
    PullBack();
}

void TurnsSystem::PullBack() {
    StrikeController& striker = Striker();
    PVL_PlayerInfoUI& panel = Match().PanelOnTurn();
    const bool keepsTurn = Match().HasScored();
    // A seat that keeps its turn gets the striker straight back at its base; otherwise the striker
    // leaves the board.
    const Node& target = keepsTurn ? *panel.Slider->Base.BasePosition : *panel.Slider->Base.OutBoundsBase;

    striker.CancelTouchIndicator();
    striker.RStrike->Velocity = {};
    // As a trigger the striker glides through the discs instead of pushing them on its way.
    striker.Collider->IsTrigger = true;
    striker.IsInBase = false;
    panel.PucksPerStrike = 0;

    Tweens::Tint(*striker.SpriteRenderer, Color::White(), PullBackSeconds / 2);
    Tweens::Scale(*striker.StrikerRenderer, StrikeController::StrikerScale, PullBackSeconds);
    Sequence move(*this);
    move.Insert(0, Tweens::Move(*striker.StrikeTransform, target.Position(), PullBackSeconds));
    // A striker that leaves fades during the second half of the move, from 0.2 to 0.4 seconds.
    if (!keepsTurn)
        move.InsertCallback(PullBackSeconds / 2, [] { Striker().FadePictures(0, PullBackSeconds / 2); });
    _strikerMove = move.OnComplete(*this, [this] { ChangeTurns(); });

    Tweens::Fade(*panel.TurnIndicator, 0, 0.3f);
    Sounds::Play(&Sounds::StrikeDragBack);
}

void TurnsSystem::ChangeTurns() {
    Striker().TurnOffStrikerslements();
    // This must come before PassTurn, while the index still names the seat whose turn is ending.
    // The striker returns last, because it goes to whichever seat is then on turn.
    SetNextTurnLength();
    // The offer is tried at each change of turns until it has been made once.
    if (_shouldShowWithdrawBtn && Match().OfferFriendlyWithdrawal()) _shouldShowWithdrawBtn = false;
    if (!Match().HasScored()) PassTurn();
    ReturnStrikerToBase();
}

void TurnsSystem::SetNextTurnLength() {
    StrikeController& striker = Striker();
    // Cleared on every device, including those that return early below, so that the next turn
    // starts as unplayed.
    const bool played = std::exchange(striker.HasPlayed, false);
    // A seat that keeps its turn has shot, and its timer starts before its own word could arrive.
    if (Match().HasScored()) Match().SetTimerAmount(CurrentTurnIndex, GameManager::TurnSeconds);
    if (!Match().IsMyTurn()) return;

    striker.TurnsUnplayed = played ? 0 : striker.TurnsUnplayed + 1;
    // The third turn in a row without a shot makes the count 3, which exceeds 2 and brings the
    // short time. A single shot sets the count back to 0.
    const bool idle = striker.TurnsUnplayed > IdleTurnsAllowed;
    striker.SetTimerViaRpc(CurrentTurnIndex, idle ? GameManager::IdleTurnSeconds : GameManager::TurnSeconds);
}

void TurnsSystem::PassTurn() {
    GameManager& match = Match();
    PVL_PlayerInfoUI& panel = match.PanelOnTurn();
    if (match.IsRedScored() && !match.RedInHole()) match.RetreatRed();
    // The seat's best turn is recorded before the index moves on.
    panel.MaximumPucksPerTurn = std::max(panel.MaximumPucksPerTurn, panel.PucksPerTurn);
    match.AddStats(0);
    CurrentTurnIndex = NextTurnIndex();
    _passedAt = Time::Now();
}

void TurnsSystem::ReturnStrikerToBase() {
    GameManager& match = Match();
    StrikeController& striker = Striker();
    const StrikerBase& base = match.PanelOnTurn().Slider->Base;
    // RestartTurn can arrive during a pull-back. Left running, the old move would call ChangeTurns
    // on completion and could pass the turn again.
    _endingShot.Stop();
    _strikerMove.Kill();

    Tweens::Rotate(*striker.StrikeTransform, 0, 0.3f);
    match.ChangeTurnsUI();
    // Only a new turn changes the skin and starts the striker from outside the board.
    if (!match.HasScored()) {
        striker.ChangeStrikerSkin();
        Sounds::Play(&Sounds::StrikeDragIn);
        striker.StrikeTransform->SetPosition(base.OutBoundsBase->Position());
        if (MatchRoom::Current().IsLocalGame() && GameManager::RotateBoardEnabled()) match.FlipBoard();
    }

    striker.RStrike->AngularVelocity = 0;
    striker.FadePictures(1, ReturnSeconds);
    _strikerMove = Tweens::Move(*striker.StrikeTransform, base.BasePosition->Position(), ReturnSeconds)
                       .OnComplete(*this, [this] {
                           Striker().SpriteRenderer->SetColor(Color::White());
                           Tweens::Fade(*Match().PanelOnTurn().TurnIndicator, 0.5f, 0.3f);
                           Striker().ResetValues();
                           BeginTurn();
                       });
}

void TurnsSystem::BeginTurn() {
    StrikeController& striker = Striker();
    striker.IsInBase = true;
    // This must be cleared before incoming calls resume, because one of them may end this very
    // turn, and PullBackToChangeTurns ignores requests while the flag is set.
    striker.IsReturning = false;
    striker.SyncedPosition = striker.Position();
    hosted::RoomClient::Instance().ResumeIncoming();
    // One device alone shoots for the bot; the others would otherwise start shots of their own.
    if (Match().IsBotsTurn() && Match().IsShotAuthority()) striker.StartBotRoutine();
}

void TurnsSystem::RestartTurn() {
    StrikeController& striker = Striker();
    Match().AbandonShot();
    striker.AbandonShot();
    // Set by hand because this path skips PullBackToChangeTurns. The turn index isn't touched
    // here, so it must already name the right seat.
    striker.IsReturning = true;
    hosted::RoomClient::Instance().HoldIncoming(*this);
    // The shrinking or growing of an interrupted shot may have stopped halfway.
    striker.StrikerRenderer->SetLocalScale(StrikeController::StrikerScale);
    // The interrupted turn may have belonged to another seat, so all panels are reset.
    for (const auto& panel : Match().PlayerInfoUi) {
        panel->PucksPerStrike = 0;
        panel->TurnIndicator->SetAlpha(0);
    }
    ReturnStrikerToBase();
}

}  // namespace Pelvar
