#pragma once

#include "base/Json.h"
#include "game/match/discs/PuckDisc.h"
#include "game/match/discs/SyncedPoint.h"

namespace hosted {
class NetworkView;
struct CallInfo;
}  // namespace hosted

namespace Pelvar {

/// One puck in the state that a rejoining player is sent.
struct SyncPuck {
    Vec2 Position;
    bool HasFallen = false;
    int HoleIndex = -1;
    int Index = 0;

    void Fields(base::JsonFields& fields);
};

/// One of the nineteen pucks of a match. The device that simulates the shot reports its hits and its fall by
/// remote calls; the others move it by the state stream.
class TargetPuck : public PuckDisc {
public:
    enum class PuckTypes { Black, White, Red };

    /// `spot` is the place in the formation as it is laid out, before it is fitted to `PuckScale`.
    TargetPuck(const Board& board, const DiscParts& parts, int index, Vec2 spot);

    PuckTypes PuckType;
    /// The position in `GameManager::Pucks`.
    int Index;
    /// The pocket that it fell into.
    int HoleIndex = -1;
    /// Read and written by the state stream.
    Vec2 SyncedPos;

    /// Moves from the stack at the centre to its spot, at the start of play.
    void MoveStriker();
    /// Flies the scored puck to that seat's display. `ResetPuckValues` calls the flight off.
    void AnimateToUI(const Node& display, int seat);
    /// Counts the puck as on the board again.
    void ResetHasFallen();

    SyncPuck GetSyncPuck() const;
    void RestoreSyncPuck(const SyncPuck& record);

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerStay(const Collision& collision) override;

protected:
    bool IsSimulated() const override;
    float FollowShare() const override;
    void OnWallHit() override;
    void OnPuckHit() override;

private:
    void DropPuckViaRPC(int hole, float seconds, const hosted::CallInfo& call);
    void PlayAudioViaRPC(int sound, int clip, const hosted::CallInfo& call);
    void MoveToHole(Hole& hole, float seconds);
    void RestoreFallen(int hole);
    void ReconnectingRetreatPuck();

    Ref<hosted::NetworkView> _view;
    SyncedPoint _stream;
};

}  // namespace Pelvar
