/*
 * Runs the match's striker in every physics step of a game in progress. A step drops an aim left
 * over from a turn that is ending, exchanges the position with the other devices and looks for a
 * puck below. It then lets the bot or the player aim while the striker is in its base, and has the
 * device with authority watch for the end of the shot. Awake must come first, since it binds the
 * remote calls and the bot's answer that these steps rely on.
 */
#include "game/match/discs/StrikeController.h"

#include "game/foundation/GameStatics.h"
#include "game/foundation/MatchInHand.h"
#include "game/match/bot/PelvarAiManager.h"
#include "game/match/discs/AimDisplay.h"
#include "game/match/driver/GameManager.h"
#include "game/match/driver/MatchRoom.h"
#include "records/Tournaments.h"

namespace Pelvar {
namespace {

Ref<StrikeController> instance;

/// The selected table's place among the tables of its kind, or -1.
int TierPosition() {
    const MatchInHand& state = *MatchInHand::Instance();
    // A tournament comes before the table lists: its place follows from the entry fee, and no
    // selected table is read.
    if (const TournamentInfo* tournament = MatchInHand::TournamentOfMatch())
        return TournamentMetadata::AimScaleClass(tournament->Data.EntryFee);
    const GameData& data = GameStatics::Data();
    const auto& tiers = state.GameMode == MatchInHand::OnlineGameMode::VIP ? data.VIPTiers : data.Tiers;
    // Needs a selected table; Awake tests for one before it calls this.
    const auto found = std::ranges::find(tiers, state.SelectedTier->Id, &PVL_Tier::Id);
    return found == tiers.end() ? -1 : static_cast<int>(found - tiers.begin());
}

}  // namespace

const Ref<StrikeController>& StrikeController::Instance() {
    return instance;
}

bool StrikeController::IsPractice() {
    return !MatchRoom::Current().LooksOnline();
}

float StrikeController::LineCursorScaleFor(int tierPosition, int tierCount) {
    // With a single table the division below would be by zero.
    if (tierCount < 2) return 1;
    // Runs evenly from 1 at the first table to 0.25 at the last: of five tables, position 2 gives
    // (1 - 2/4) * 0.75 + 0.25 = 0.625.
    return (1 - static_cast<float>(tierPosition) / static_cast<float>(tierCount - 1)) * 0.75f + 0.25f;
}

void StrikeController::Awake() {
    instance = this;
    // Both points start at the striker's real place, so that the first exchange does not begin
    // from the origin.
    HorizontalPos = SyncedPosition = Position();
    _stream.Exchange(GetNode(), SyncedPosition, false);
    AiManager->EndCalculateAi.Add(*this, [this](Shot shot) { AIManager_OnEndCalculateAI(shot); });
    ListenToRemoteCalls();

    _collisionCursorEnabled = IsPractice();
    // In practice the line cursor keeps its full length.
    if (!IsPractice() && MatchInHand::Instance()->SelectedTier) {
        Aim().LineCursorScale =
            LineCursorScaleFor(TierPosition(), static_cast<int>(GameStatics::Data().Tiers.size()));
    }
}

void StrikeController::ListenToRemoteCalls() {
    const auto shooter = GameManager::SentByShooter;
    // LetGo sends CancelStriker when the striker is already returning, so the calls about aim and
    // sound take this filter, while those that release, drop or end a shot take the one for the
    // shooter.
    const auto recentShooter = GameManager::SentByRecentShooter;
    _view = hosted::NetworkView::Attach(GetNode(), "Striker");
    _view->On("CancelStriker", *this, &StrikeController::CancelStrikerViaRPC, recentShooter);
    _view->On("TurnOnLineCursorViaRPC", *this, &StrikeController::TurnOnLineCursorViaRPC, recentShooter);
    _view->On("TurnOffLineCursorViaRPC", *this, &StrikeController::TurnOffLineCursorViaRPC, recentShooter);
    _view->On("PlayAudioViaRPC", *this, &StrikeController::PlayAudioViaRPC, recentShooter);
    _view->On("ReleaseStriker", *this, &StrikeController::ReleaseStriker, shooter);
    _view->On("DropStrikerViaRPC", *this, &StrikeController::DropStrikerViaRPC, shooter);
    _view->On("StartChangingTurnsViaRPC", *this, &StrikeController::StartChangingTurnsViaRPC, shooter);
    _view->On("SetBotStrikerViaRPC", *this, &StrikeController::SetBotStrikerViaRPC, hosted::SentByMaster);
    // These two check their senders themselves.
    _view->On("SetTimer", *this, &StrikeController::SetTimer);
    _view->On("TurnOnStrikerElements", *this, &StrikeController::TurnOnStrikerElements);
}

void StrikeController::FixedUpdate() {
    const GameManager& match = *GameManager::Instance();
    // Skips the whole step, the exchange with the other devices included.
    if (match.IsHeldStill() || !match.HasGameBegun() || match.HasGameEnded()) return;

    if (IsReturning) LetGo();
    // The last argument is true only on a device without authority over the shot, and only while
    // the striker is neither returning nor fallen.
    _stream.Exchange(GetNode(), SyncedPosition, !IsReturning && !HasFallen() && !match.IsShotAuthority());
    DetectPuckBelow();

    if (IsInBase && !IsReturning) {
        if (match.IsBotsTurn()) {
            AiStrikerLogic();
        } else {
            PlayerStrikerLogic();
        }
    }
    // Only the device with authority judges that the shot is over, so that the devices do not each
    // decide it for themselves.
    if (!IsReturning && match.IsShotAuthority()) WatchForEndOfShot();
    FollowRollingSound();
}

float StrikeController::FollowShare() const {
    const GameManager& match = *GameManager::Instance();
    // Only a device that watches another's shot smooths the motion. With authority, or while the
    // striker returns, the display sits exactly on the body.
    const bool watching = match.HasGameBegun() && !IsReturning && !match.IsShotAuthority();
    return watching ? GameManager::SYNC_LERP_VALUE : 1;
}

// The turn can end under a finger that is still aiming.
void StrikeController::LetGo() {
    StopBotRoutine();
    if (!CanDraw && !EnableDrawing) return;
    // Goes out only if the striker could still be drawn; a mere leftover drawing is cleared on
    // this device alone.
    if (CanDraw) _view->Call("CancelStriker", hosted::CallTarget::All);
    CancelStriker();
}

// Unlike LetGo, it cancels without asking whether an aim is up, and sends no call of its own to
// the other devices.
void StrikeController::AbandonShot() {
    StopBotRoutine();
    CancelStriker();
    CancelTouchIndicator();
    ClearShot();
}

void StrikeController::ResetValues() {
    GameManager& match = *GameManager::Instance();
    match.ClearHasScored();
    _isOnTopOfPuck = _isDragAudioPlaying = false;
    ClearAim();
    ClearShot();
    // The indicator turns only on the device whose player is to aim.
    if (match.IsMyTurn()) BeginRotatingTouchIndicator();
}

void StrikeController::SetTimerViaRpc(int seat, int seconds) {
    _view->Call("SetTimer", hosted::CallTarget::All, seat, seconds);
}

void StrikeController::SetTimer(int seat, int seconds, const hosted::CallInfo& call) {
    GameManager& match = *GameManager::Instance();
    // The seat's range is tested first, so that the sender is never compared with a seat that does
    // not exist.
    if (!call.Require(match.IsSeat(seat) && GameManager::SentBySeat(seat, call), "not the sender's seat"))
        return;
    // Any length but these two leaves the seat's timer as it was.
    const bool isTurnLength = seconds == GameManager::TurnSeconds || seconds == GameManager::IdleTurnSeconds;
    if (call.Require(isTurnLength, "no such turn length"))
        match.SetTimerAmount(seat, static_cast<float>(seconds));
}

}  // namespace Pelvar
