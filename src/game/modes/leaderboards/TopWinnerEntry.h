#pragma once

#include <string>

namespace Pelvar {

/// One of last week's best players.
struct TopWinnerEntry {
    std::string UserId;
    int Score = 0;
    std::string DisplayName;
    std::string AvatarUrl;
    /// The prize, one of `GameData::LeaderboardRewardBundles`.
    std::string BundleId;
};

}  // namespace Pelvar
