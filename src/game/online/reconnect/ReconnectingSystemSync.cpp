// Bringing every device to the master's state once all seats are taken again.
#include <algorithm>

#include "game/foundation/MatchInHand.h"
#include "game/match/board/HorizontalController.h"
#include "game/match/discs/StrikeController.h"
#include "game/match/driver/GameManager.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"
#include "game/match/turns/TurnsSystem.h"
#include "game/online/reconnect/ReconnectingSystem.h"
#include "hosted/rooms/RoomClient.h"

namespace Pelvar {
namespace {

/// More than all the pucks together are worth.
constexpr int HighestScore = 1000;

GameManager& Match() {
    return *GameManager::Instance();
}

bool IsMaster() {
    return hosted::RoomClient::Instance().IsMasterClient();
}

// RestoreSyncGame indexes pucks and panels without checks of its own, so each index and size it
// relies on has to be covered here. With 10 pucks, index 9 passes and 10 is refused. SyncPlayers
// must match the panels exactly, while for SyncPucks only the indices are tested.
bool FitsTheMatch(const SyncGame& record) {
    // std::ssize gives a signed count, so comparing it with a negative number from the record
    // works as expected.
    const auto pucks = std::ssize(Match().Pucks());
    const auto isPuck = [&](int index) { return index >= 0 && index < pucks; };
    const auto isSound = [&](const SyncInfoUI& seat) {
        return seat.PlayerScore >= 0 && seat.PlayerScore <= HighestScore &&
               std::ssize(seat.PlayerScoredPucks) <= pucks &&
               std::ranges::all_of(seat.PlayerScoredPucks, isPuck);
    };
    return Match().IsSeat(record.CurrentTurnIndex) &&
           record.SyncPlayers.size() == Match().PlayerInfoUi.size() && record.TotalPucksInHole >= 0 &&
           record.TotalPucksInHole <= pucks && std::ranges::all_of(record.SyncPlayers, isSound) &&
           std::ranges::all_of(record.SyncPucks, isPuck, &SyncPuck::Index);
}

}  // namespace

// Runs on the master's word that a seat has been taken. It either goes back to waiting for the
// next vacant seat or, when none is left, starts the resynchronisation.
void ReconnectingSystem::_Reconnected() {
    _countdown.Stop();
    // A repeated call begins the resynchronisation anew, so two of them never run side by side.
    _resynchronisation.Stop();
    // Also after a chosen leave: a shot that crossed the master's record would count on some devices only.
    MatchInHand::Instance()->IsPaused = true;
    Match().PauseTimers();
    if (const auto seat = FirstVacantSeat()) {
        // Only the master resumes the wait from here. The other devices stay paused.
        if (IsMaster()) OnOtherPlayerDisconnected(*seat);
        return;
    }
    MatchInHand::Instance()->Reconnecting = tryingToReconnect = otherPlayerTryingToReconnect = false;
    // Closes the outage: the next loss gets its full time again and is counted anew.
    firstDisconnectTime = -1;
    _resynchronisation = StartStep(Resynchronise());
}

// Every device halts its pucks after 2 seconds, and the master sends its record after 2 more. The
// record is thus taken about 4 seconds in, from pucks that were stopped beforehand.
Step ReconnectingSystem::Resynchronise() {
    co_await Seconds(2);
    // Whatever still rolls stops here, which leaves its last falls time to reach the master.
    StrikeController::Instance()->AbandonShot();
    for (const auto& puck : Match().Pucks()) puck->Halt();
    // The other devices are done here and stay paused until SyncGameRPC brings the record.
    if (!IsMaster()) co_return;

    TurnsSystem::Instance()->RestartTurn();
    co_await Seconds(2);
    Match().AbandonShot();
    // The record is built at the moment of sending, after the shot has been abandoned, so it
    // includes what was scored during the wait.
    Match().View().Call("SyncGameRPC", hosted::CallTarget::All, base::ToJson(GetSyncGame()));
}

SyncGame ReconnectingSystem::GetSyncGame() {
    SyncGame record{.CurrentTurnIndex = TurnsSystem::Instance()->CurrentTurnIndex,
                    .HasScored = Match().HasScored(),
                    .RedInHole = Match().RedInHole(),
                    .TotalPucksInHole = Match().TotalPucksInHole()};
    for (const auto& puck : Match().Pucks()) record.SyncPucks.push_back(puck->GetSyncPuck());
    // Players are stored in seat order without a seat number, and RestoreSyncGame takes the
    // position as the seat. Pucks carry their own index.
    for (const auto& panel : Match().PlayerInfoUi) record.SyncPlayers.push_back(panel->GetSyncData());
    return record;
}

void ReconnectingSystem::SyncGameRPC(const std::string& json, const hosted::CallInfo& call) {
    const auto record = base::FromJson<SyncGame>(json);
    // The pause is tested first, so a second record arriving after play has resumed is refused.
    // FitsTheMatch is reached only if the text could be parsed.
    if (!call.Require(MatchInHand::Instance()->IsPaused, "no state is due") ||
        !call.Require(record && FitsTheMatch(*record), "it is no state of this match")) {
        return;
    }
    // Otherwise a step still waiting on this device could halt the pucks and abandon a shot after
    // play has resumed.
    _resynchronisation.Stop();
    MatchInHand::Instance()->AwaitsState = false;
    // The match stays paused until the whole record is in place, so that no play mixes with a
    // half-restored state.
    RestoreSyncGame(*record);
    MatchInHand::Instance()->IsPaused = false;
    Match().HideReconnectLoading();
    RefreshUi();
    Match().EndIfBoardIsClear();
    // Someone has dropped whom the master did not know of yet.
    if (const auto seat = FirstVacantSeat()) OnOtherPlayerDisconnected(*seat);
}

// Expects a record that has passed FitsTheMatch, and overwrites this device's state with it.
void ReconnectingSystem::RestoreSyncGame(const SyncGame& record) {
    GameManager& match = Match();
    match.AbandonShot();
    TurnsSystem::Instance()->CurrentTurnIndex = record.CurrentTurnIndex;
    match.RestoreScoring(record.HasScored, record.RedInHole, record.TotalPucksInHole);
    for (std::size_t seat = 0; seat < record.SyncPlayers.size(); ++seat) {
        const SyncInfoUI& saved = record.SyncPlayers[seat];
        PVL_PlayerInfoUI& panel = *match.PlayerInfoUi[seat];
        panel.PlayerTotalScore = saved.PlayerScore;
        panel.Timer->SetFillAmount(saved.PlayerTimer);
        panel.IsRedScored = saved.IsRedScored;
        panel.IsRedPreScored = saved.IsRedPreScored;
        // Cleared first, so that a puck credited on this device but not by the master does not
        // stay with the seat.
        panel.PlayerScoredPucks.clear();
        for (const int puck : saved.PlayerScoredPucks) panel.RestoreScoredPucks(puck);
    }
    // Goes by the saved index and not by the position in the list. A puck that the record leaves
    // out keeps its present state.
    for (const SyncPuck& saved : record.SyncPucks) match.Pucks()[saved.Index]->RestoreSyncPuck(saved);
}

void ReconnectingSystem::RefreshUi() {
    for (int seat = 0; seat < Match().SeatCount(); ++seat) {
        const PVL_PlayerInfoUI& panel = *Match().PlayerInfoUi[seat];
        panel.RefreshScore();
        // IsRedScored has an effect only together with IsRedPreScored: if the latter is false,
        // both values passed are false.
        Match().ApplyRedPuckDisplay(panel.IsRedPreScored, seat, panel.IsRedPreScored && panel.IsRedScored,
                                    true);
    }
    HorizontalController::Instance()->RefreshSlidersUi();
    HorizontalController::Instance()->SetTurnGlow(true);
    // Comes after RestoreSyncGame has set CurrentTurnIndex, so the turn that starts again is the
    // one in the master's record.
    TurnsSystem::Instance()->RestartTurn();
}

}  // namespace Pelvar
