#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/JDateTime.h"

namespace Pelvar {

/// One row of a leaderboard, in the form in which the device caches it.
struct LeaderBoardEntry {
    std::string UserId;
    std::int64_t Score = 0;
    std::string DisplayName;
    std::string AvatarUrl;
    JDateTime VIPUntil;

    bool IsVIP(JDateTime now = JDateTime::Now()) const { return now < VIPUntil; }

    JSON_FIELDS(UserId, Score, DisplayName, AvatarUrl, VIPUntil)
};

struct LeaderBoardEntryHolder {
    std::vector<LeaderBoardEntry> list;

    JSON_FIELDS(list)
};

}  // namespace Pelvar
