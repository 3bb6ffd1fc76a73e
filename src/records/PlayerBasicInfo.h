/*
 * Bundles a player's id, name, avatar, VIP end and seat in one JSON record, and works out VIP
 * standing from the end time instead of storing it.
 */
#pragma once

#include <string>
#include <utility>

#include "records/JDateTime.h"

namespace Pelvar {

/// A player as rooms and invitations carry them.
struct PlayerBasicInfo {
    PlayerBasicInfo() = default;
    /// A seat of -1 is stored as 0.
    PlayerBasicInfo(std::string userId, std::string displayName, std::string avatarUrl,
                    JDateTime vipUntil = {}, int seatIndex = -1)
        : UserId(std::move(userId)),
          DisplayName(std::move(displayName)),
          AvatarUrl(std::move(avatarUrl)),
          VIPUntil(vipUntil),
          SeatIndex(seatIndex == -1 ? 0 : seatIndex) {}

    std::string UserId;
    std::string DisplayName;
    std::string AvatarUrl;
    JDateTime VIPUntil;
    // A 0 alone does not show that a seat was chosen.
    int SeatIndex = 0;

    // At exactly `VIPUntil` the player is no longer VIP.
    bool IsVIP(JDateTime now = JDateTime::Now()) const { return now < VIPUntil; }

    JSON_FIELDS(UserId, DisplayName, AvatarUrl, VIPUntil, SeatIndex)
};

}  // namespace Pelvar
