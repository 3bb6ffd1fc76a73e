#pragma once

#include <optional>
#include <string>

#include "hosted/database/Snapshot.h"
#include "records/JDateTime.h"

namespace Pelvar {

/// One child of "OnlinePlayers/LivePlayers", which the server keeps.
struct LivePlayer {
    std::string UserId;
    std::string AvatarUrl;
    JDateTime VIPUntil;

    /// Keyed by the user id; a missing or unreadable end of VIP counts as 0.
    static LivePlayer From(const hosted::Snapshot& child);

    bool IsVIP(JDateTime now = JDateTime::Now()) const { return now < VIPUntil; }
};

}  // namespace Pelvar
