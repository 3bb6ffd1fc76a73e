#pragma once

#include <string_view>

#include "records/AccountInfo.h"
#include "records/ProfileData.h"
#include "records/ProfileStats.h"

namespace Pelvar {

/// A player's whole node in the database.
struct CollectiveProfile {
    Pelvar::ProfileStats ProfileStats;
    DataModels::PlayerInfo PlayerInfo;
    Pelvar::ProfileData ProfileData;

    bool IsBlocked(std::string_view userId) const { return ProfileData.BlockList.contains(userId); }

    JSON_FIELDS(ProfileStats, PlayerInfo, ProfileData)
};

}  // namespace Pelvar
