// The state stream: the striker's aim and the place of every disc, from the device that simulates the shot.
#include <algorithm>

#include "game/foundation/MatchInHand.h"
#include "game/match/discs/StrikeController.h"
#include "game/match/discs/TargetPuck.h"
#include "game/match/driver/GameManager.h"
#include "game/online/hub/PhotonManager.h"
#include "game/online/seats/PlayerInfo.h"
#include "hosted/rooms/RoomClient.h"

namespace Pelvar {
namespace {

/// No place, force, speed or spin of a real shot comes near these.
constexpr float FarthestPoint = 100;
// Caps the plain floats, such as spin and AudioVelocity; FarthestPoint caps whatever travels as a
// point, Force included.
constexpr float LargestNumber = 1e5f;

bool IsStreaming() {
    return PhotonManager::Instance()->IsOnline() && GameManager::Instance()->HasGameBegun();
}

// Fixes the layout of a record: six striker values, then two for each disc, so 3 discs make 12
// values. ReadStream takes them out in this order and also uses a fresh record as its model, so a
// change here needs the same change there. Both devices must list the discs in the same order.
hosted::RoomValues CurrentRecord() {
    const auto striker = StrikeController::Instance();
    hosted::RoomValues record{striker->Force,          striker->HorizontalPos,
                              striker->EnableDrawing,  striker->RStrike->AngularVelocity,
                              striker->SyncedPosition, striker->AudioVelocity};
    for (const auto& puck : GameManager::Instance()->Pucks()) {
        record.emplace_back(puck->SyncedPos);
        record.emplace_back(puck->Rb->AngularVelocity);
    }
    return record;
}

// std::get throws on another type, so this is called only on values whose type has been checked.
Vec2 PointIn(const hosted::RoomValue& value) {
    const auto& point = std::get<hosted::RoomPoint>(value);
    return {point.x, point.y};
}

// The model supplies the expected type, and the limits apply to the received value only. NaN fails
// as well, because it compares false with any limit; a bool needs only the right type.
bool IsSoundLike(const hosted::RoomValue& received, const hosted::RoomValue& model) {
    if (received.index() != model.index()) return false;
    if (std::holds_alternative<hosted::RoomPoint>(received))
        return PointIn(received).Length() <= FarthestPoint;
    if (const auto* number = std::get_if<float>(&received)) return std::abs(*number) <= LargestNumber;
    return true;
}

}  // namespace

// During a pause the master alone writes, even while the striker is returning, because that test
// comes first. Otherwise nobody writes during the return, and after it the seat whose turn it is
// does, with the master standing in for a bot.
bool PlayerInfo::ShouldWriteStream() const {
    if (!IsStreaming()) return false;
    const bool isMaster = hosted::RoomClient::Instance().IsMasterClient();
    if (MatchInHand::Instance()->IsPaused) return isMaster;
    if (StrikeController::Instance()->IsReturning) return false;
    return IsItMyTurn() || (isMaster && GameManager::Instance()->IsBotsTurn());
}

hosted::RoomValues PlayerInfo::WriteStream() const {
    return ShouldWriteStream() ? CurrentRecord() : hosted::RoomValues{};
}

void PlayerInfo::ReadStream(const hosted::RoomValues& record, const hosted::CallInfo& call) const {
    const auto striker = StrikeController::Instance();
    if (!IsStreaming() || striker->IsReturning) return;
    // Records still under way when a turn passes are common, and not worth a line in the log.
    if (!(MatchInHand::Instance()->IsPaused ? call.FromMaster : GameManager::SentByShooter(call))) return;
    // std::ranges::equal also compares the lengths: with 3 discs, a record of 10 values is refused
    // against the model's 12. Nothing has been assigned yet, so a refused record changes nothing,
    // and past this point neither the gets nor the iterator can fail.
    if (!call.Require(std::ranges::equal(record, CurrentRecord(), IsSoundLike), "it is malformed")) return;

    auto next = record.begin();
    // Force and HorizontalPos are blended from their present values to smooth the aim; the
    // remaining values are taken over as received.
    striker->Force = Lerp(striker->Force, PointIn(*next++), GameManager::SYNC_LERP_VALUE);
    striker->HorizontalPos = Lerp(striker->HorizontalPos, PointIn(*next++), GameManager::SYNC_LERP_VALUE);
    striker->EnableDrawing = std::get<bool>(*next++);
    striker->RStrike->AngularVelocity = std::get<float>(*next++);
    striker->SyncedPosition = PointIn(*next++);
    striker->AudioVelocity = std::get<float>(*next++);
    for (const auto& puck : GameManager::Instance()->Pucks()) {
        puck->SyncedPos = PointIn(*next++);
        puck->Rb->AngularVelocity = std::get<float>(*next++);
    }
}

}  // namespace Pelvar
