/*
 * Runs one puck of the match: it is simulated on one device, mirrored on the others and can be
 * rebuilt from a saved record. A fall goes from OnTriggerStay through a call to DropPuckViaRPC and
 * MoveToHole, and the puck is scored when it lands. FixedUpdate keeps the body and SyncedPos
 * together. RestoreSyncPuck takes another way, putting a puck on the board or in a hole without
 * scoring it. HasFallen separates the two states throughout.
 */
#include "game/match/discs/TargetPuck.h"

#include "engine/gui/Image.h"
#include "engine/physics/Collision.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/match/board/Board.h"
#include "game/match/board/BoardLayers.h"
#include "game/match/board/Hole.h"
#include "game/match/board/PVL_InGameAudioManager.h"
#include "game/match/discs/StrikeController.h"
#include "game/match/driver/GameManager.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"

namespace Pelvar {
namespace {

using hosted::CallTarget;
using Sounds = PVL_InGameAudioManager;

enum PuckSound : int { WallHit = 0, PuckHit = 1 };

TargetPuck::PuckTypes TypeOf(const Node& puck) {
    if (puck.Tag == Tags::Red) return TargetPuck::PuckTypes::Red;
    // A tag that is neither red nor white counts as black.
    return puck.Tag == Tags::White ? TargetPuck::PuckTypes::White : TargetPuck::PuckTypes::Black;
}

GameManager& Match() {
    return *GameManager::Instance();
}

// The stored form of a 2D position: `z` is written as 0 and ignored when read.
struct StoredPoint {
    float x = 0;
    float y = 0;
    float z = 0;

    JSON_FIELDS(x, y, z)
};

}  // namespace

void SyncPuck::Fields(base::JsonFields& fields) {
    // The same function serves reading and writing. The point starts with the current position, so
    // a field that is not changed leaves Position alone.
    StoredPoint point{Position.x, Position.y};
    fields("Position", point);
    if (const Vec2 read{point.x, point.y}; read != Position) Position = read;
    JSON_EACH(fields, HasFallen, HoleIndex, Index);
}

TargetPuck::TargetPuck(const Board& board, const DiscParts& parts, int index, Vec2 spot)
    : PuckDisc(board, parts), PuckType(TypeOf(parts.Body)), Index(index) {
    const Vec2 centre = -BoardNumbers::PucksHolder;
    // Scales the formation about its centre. If the ratio were 0.9, a spot 10 units from the
    // centre would move to 9, and the centre itself would stay.
    SpotOnBoard = centre + (spot - centre) * (PuckScale / BoardNumbers::FormationScale);
}

void TargetPuck::Awake() {
    _view = hosted::NetworkView::Attach(GetNode(), GetNode().Name);
    _view->On("DropPuckViaRPC", *this, &TargetPuck::DropPuckViaRPC, GameManager::SentByShooter);
    _view->On("PlayAudioViaRPC", *this, &TargetPuck::PlayAudioViaRPC, GameManager::SentByRecentShooter);
}

void TargetPuck::MoveStriker() {
    // All nineteen sound together, so each is quiet.
    Sounds::Play(&Sounds::PuckWallHit, 0.06f);
    SlideToSpot();
}

bool TargetPuck::IsSimulated() const {
    // Before the game begins each device moves its own pucks; after that only the shot authority
    // does.
    return !Match().HasGameBegun() || Match().IsShotAuthority();
}

float TargetPuck::FollowShare() const {
    return IsSimulated() ? 1 : GameManager::SYNC_LERP_VALUE;
}

void TargetPuck::FixedUpdate() {
    if (Match().IsHeldStill() || Match().HasGameEnded()) return;
    const bool watching = !IsSimulated();
    // A watcher's puck must have no motion of its own, or it would drift from the streamed
    // position between updates.
    if (watching) Halt();
    // A fallen puck does not follow the stream, which would pull it out of its fall.
    _stream.Exchange(GetNode(), SyncedPos, watching && !HasFallen);
    DetectRest();
}

void TargetPuck::OnWallHit() {
    if (Match().HasGameBegun()) _view->Call("PlayAudioViaRPC", CallTarget::All, int{WallHit}, 0);
}

void TargetPuck::OnPuckHit() {
    // Hits that come while a puck sound is playing are dropped, so a break with many contacts does
    // not send a call for each.
    if (!Match().HasGameBegun() || Match().PucksAudio().IsPlaying()) return;
    // The clip is chosen by the sender, so that all devices play the same one.
    _view->Call("PlayAudioViaRPC", CallTarget::All, int{PuckHit}, PickPuckHitSound());
}

void TargetPuck::PlayAudioViaRPC(int sound, int clip, const hosted::CallInfo& call) {
    const auto& clips = Sounds::Instance()->PuckFX;
    if (sound == WallHit) {
        Sounds::Play(&Sounds::PuckWallHit);
    } else if (sound == PuckHit && call.Require(clip >= 0 && clip < std::ssize(clips), "no such sound")) {
        Match().PucksAudio().PlayOneShot(clips[clip]);
    }
}

void TargetPuck::OnTriggerStay(const Collision& collision) {
    if (HasFallen || collision.Other.Tag != Tags::Pocket || !IsSimulated()) return;
    if (const auto hole = GetBoard().PocketReached(GetNode(), collision.Other)) {
        _view->Call("DropPuckViaRPC", CallTarget::All, *hole, FallSeconds(Rb->Speed()));
    }
}

void TargetPuck::DropPuckViaRPC(int hole, float seconds, const hosted::CallInfo& call) {
    const auto& holes = GetBoard().Holes;
    if (!call.Require(hole >= 0 && hole < std::ssize(holes) && IsFallTime(seconds), "no such fall")) return;
    // The trigger can fire again before the first call has been carried out; the second drop is
    // refused here.
    if (!call.Require(!HasFallen, "the puck is down already")) return;
    HoleIndex = hole;
    MoveToHole(*holes[hole], seconds);
    holes[hole]->PlayAnimation();
}

void TargetPuck::MoveToHole(Hole& hole, float seconds) {
    // Scoring waits for the landing, while PuckDropped below tells the match as soon as the fall
    // begins.
    FallInto(hole, seconds, [this] { Match().ScorePuck(*this); });
    Match().PuckDropped(*this);
}

void TargetPuck::AnimateToUI(const Node& display, int seat) {
    FlyTo(display.WorldRect().Center(), [this, seat] {
        const PVL_PlayerInfoUI& panel = *Match().PlayerInfoUi.at(seat);
        // Set on arrival, so the panel keeps its former picture while the puck is flying.
        panel.PlayerPuckDisplaySprite->SetSprite(PuckSpriteRenderer->GetSprite());
        Tweens::Fade(*panel.PlayerPuckDisplaySprite, 1, 0.2f);
    });
}

void TargetPuck::ResetHasFallen() {
    HasFallen = false;
    Match().KeepInPlay(*this);
}

SyncPuck TargetPuck::GetSyncPuck() const {
    // HoleIndex may still hold the hole of an earlier fall, so a puck in play is recorded with -1.
    return {Position(), HasFallen, HasFallen ? HoleIndex : -1, Index};
}

void TargetPuck::RestoreSyncPuck(const SyncPuck& record) {
    if (record.HasFallen) return RestoreFallen(record.HoleIndex);
    if (HasFallen) ReconnectingRetreatPuck();
    Halt();
    const Vec2 position = record.Position;
    // A position that is not finite or lies off the board is replaced by the puck's own spot. That
    // spot is local to the parent, while the record holds a world position, hence the two setters.
    if (!std::isfinite(position.SqrLength()) || Match().IsPuckOutOfBounds(position)) {
        GetNode().SetLocalPosition(SpotOnBoard);
    } else {
        GetNode().SetPosition(position);
    }
    // Brings the streamed value up to date, so that the old position is not left in it.
    SyncedPos = Position();
}

void TargetPuck::RestoreFallen(int hole) {
    // Already down, with its fall over and its collider off: nothing is left to restore.
    if (HasFallen && !IsFalling() && !circleCollider->Enabled()) return;
    const auto& holes = GetBoard().Holes;
    // The record already counts the puck, so a fall that is under way here must not score it again.
    ResetPuckValues();
    // With four holes, a recorded -1 becomes 0 and a 9 becomes 3.
    HoleIndex = std::clamp(hole, 0, static_cast<int>(holes.size()) - 1);
    LieIn(*holes[HoleIndex]);
    Match().TakeOutOfPlay(*this);

    for (int seat = 0; seat < Match().SeatCount(); ++seat) {
        const PVL_PlayerInfoUI& panel = *Match().PlayerInfoUi[seat];
        const auto& scored = panel.PlayerScoredPucks;
        // Only the puck a seat scored last flies to its panel; the others just fade out.
        if (!scored.empty() && scored.back() == this) return AnimateToUI(*panel.PlayerPuckDisplay, seat);
    }
    FadePictures(0, 0.1f);
}

void TargetPuck::ReconnectingRetreatPuck() {
    // The fall is undone and the body made solid before the match is told that the puck is in play
    // again.
    ResetPuckValues();
    MakeSolid();
    ResetHasFallen();
}

}  // namespace Pelvar
