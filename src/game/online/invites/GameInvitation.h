#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Json.h"
#include "game/foundation/MatchKinds.h"
#include "records/JDateTime.h"

namespace Pelvar {

enum class InvitationType { VIP, Basic };

/// The states of a challenge's handshake, as both devices write them.
enum class InvitationStatus { Pending, Accepted, Rejected, Wait, ReadyToJoin, Joined, Faulted, Canceled };

enum class InvitationFailCause { Rejected, Faulted, Canceled };

/// One invitation from a friend, as an inbox and a handshake hold it. Stored by field name, in this order.
struct GameInvitation {
    std::int32_t Id = 0;
    Pelvar::InvitationType InvitationType = InvitationType::Basic;
    JDateTime TimeCreated;
    InvitationStatus Status = InvitationStatus::Pending;
    std::string TierId;
    std::string SenderName;
    std::string AvatarUrl;
    std::string SenderId;
    JDateTime VIPUntil;
    bool IsFree = false;
    std::string RoomName;
    GamePlayType GameType = GamePlayType::Default;
    /// Of a VIP room with a code: what lets the invitee in without it.
    std::string Grant;

    /// From the signed-in player, now, with a fresh id.
    static GameInvitation Make(std::string roomName, Pelvar::InvitationType type, bool isFree,
                               GamePlayType gameType);
    /// The id is a random draw added to the creation time, with 32-bit wrap-around, and made positive.
    static std::int32_t MakeId(std::int64_t timeCreated, std::int32_t draw);
    bool IsVIP(JDateTime now = JDateTime::Now()) const { return now < VIPUntil; }
    /// Whether the sender's id can be part of a database path: it is spliced into the handshake's.
    bool HasUsableSender() const { return IsUsableUserId(SenderId); }
    /// Whether a user id can be spliced into a database path without leading elsewhere.
    static bool IsUsableUserId(std::string_view userId);

    JSON_FIELDS(Id, InvitationType, TimeCreated, Status, TierId, SenderName, AvatarUrl, SenderId, VIPUntil,
                IsFree, RoomName, GameType, Grant)
};

}  // namespace Pelvar
