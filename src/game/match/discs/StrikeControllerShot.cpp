/*
 * Carries the striker from the flick to the change of turns: its sounds, its fall into a pocket
 * and the end of the shot. The device with the shot authority detects hits, falls and rest, and
 * announces them through `_view`; the handlers then act wherever the call arrives. A settled shot
 * leads from OnShotSettled to the TurnsSystem. IsInBase and IsReturning shut out events that come
 * when no shot is under way.
 */
#include "engine/physics/Collision.h"
#include "game/match/board/BoardLayers.h"
#include "game/match/board/Hole.h"
#include "game/match/board/MatchBoard.h"
#include "game/match/board/PVL_InGameAudioManager.h"
#include "game/match/discs/StrikeController.h"
#include "game/match/discs/TargetPuck.h"
#include "game/match/driver/GameManager.h"
#include "game/match/turns/TurnsSystem.h"

namespace Pelvar {

using hosted::CallTarget;
using Sounds = PVL_InGameAudioManager;

void StrikeController::OnCollisionEnter(const Collision& collision) {
    if (HasFallen() || !GameManager::Instance()->IsShotAuthority()) return;
    if (collision.Other.Tag == Tags::Wall) {
        _view->Call("PlayAudioViaRPC", CallTarget::All, int{WallHit});
    } else if (Tags::IsPuck(collision.Other)) {
        _view->Call("PlayAudioViaRPC", CallTarget::All, int{PuckHit});
    }
}

void StrikeController::PlayAudioViaRPC(int sound) {
    switch (sound) {
        case WallHit: return Sounds::Play(&Sounds::StrikerWallHit);
        case PuckHit: return Sounds::Play(&Sounds::PucksHit);
        case Rolling: return PlayRollingSound();
        default: return;
    }
}

void StrikeController::FollowRollingSound() {
    if (!_isDragAudioPlaying) return;
    // Only the authority measures the speed; elsewhere AudioVelocity is used as it stands.
    if (GameManager::Instance()->IsShotAuthority()) AudioVelocity = RStrike->Speed();
    SetRollingVolume(AudioVelocity);
    if (IsReturning) {
        Audio->Stop();
        _isDragAudioPlaying = false;
    }
}

void StrikeController::OnTriggerStay(const Collision& collision) {
    // This is raised again while the striker stays over the pocket. HasFallen, set by Sink, ends
    // the repeats.
    if (collision.Other.Tag != Tags::Pocket || HasFallen() || IsInBase || IsReturning) return;
    if (!GameManager::Instance()->IsShotAuthority()) return;
    if (const auto hole = MatchBoard::Instance()->PocketReached(GetNode(), collision.Other)) {
        _view->Call("DropStrikerViaRPC", CallTarget::All, *hole, FallSeconds(RStrike->Speed()));
    }
}

void StrikeController::DropStrikerViaRPC(int hole, float seconds, const hosted::CallInfo& call) {
    const auto& holes = MatchBoard::Instance()->Holes;
    // Both values come from another device, so they are checked before the index is used.
    if (!call.Require(hole >= 0 && hole < std::ssize(holes) && IsFallTime(seconds), "no such fall")) return;
    if (!call.Require(!HasFallen() && !IsInBase && !IsReturning, "no shot is under way")) return;
    // No action waits for the landing: the match is told at once below, together with the length
    // of the fall.
    Sink(holes[hole]->Position(), seconds, {});
    GameManager::Instance()->StrikerDropped(seconds);
}

bool StrikeController::ArePucksStill() const {
    const GameManager& match = *GameManager::Instance();
    // A puck that is still sinking keeps the shot open, even when StillPucks already holds.
    return match.StillPucks() &&
           std::ranges::none_of(match.Pucks(), [](const auto& puck) { return puck->IsFalling(); });
}

// Also after a foul: only this device knows when the last puck of the shot has stopped.
void StrikeController::OnShotSettled() {
    // The striker may have been taken back during the second that ReturnPuckBuffer waits.
    if (IsInBase || IsReturning) return;
    if (GameManager::Instance()->IsShotAuthority()) _view->Call("StartChangingTurnsViaRPC", CallTarget::All);
}

void StrikeController::StartChangingTurnsViaRPC() {
    if (IsInBase) return;
    // LeaveBase set this on each device that took the flick, so it is cleared by the call and not
    // just on the authority.
    HasReleased = false;
    TurnsSystem::Instance()->PullBackToChangeTurns();
}

}  // namespace Pelvar
