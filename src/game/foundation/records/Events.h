/*
 * Describes a timed event by its dates, app versions and picture sizes, and names the setting that
 * remembers its reward.
 */
#pragma once

#include <string>
#include <string_view>

#include "game/foundation/records/JDateTime.h"

namespace Pelvar {

/// One timed event.
struct Events {
    /// In pixels.
    struct Dimensions {
        int width = 0;
        int height = 0;

        JSON_FIELDS(width, height)
    };

    std::string EventId;
    bool UseLeaderboard = false;
    std::string ScoreFormat = "{0}";
    JDateTime StartDate;
    JDateTime EndDate;
    Dimensions LogoDimensions;
    Dimensions RulesDimensions;
    std::string MinVersion;
    std::string MaxVersion;

    // The default for `now` is evaluated anew at each call; pass one value to several checks to
    // have them judge the same moment.
    bool IsActive(std::string_view appVersion, JDateTime now = JDateTime::Now()) const;
    /// `rewardSeen` is whether the setting `RewardSeenKey` is stored.
    bool IsRewardPageActive(std::string_view appVersion, bool rewardSeen,
                            JDateTime now = JDateTime::Now()) const;
    // The key contains the id, so each event is remembered separately: "cup" gives
    // "cup_reward_seen".
    std::string RewardSeenKey() const { return EventId + "_reward_seen"; }

    JSON_FIELDS(EventId, UseLeaderboard, ScoreFormat, StartDate, EndDate, LogoDimensions, RulesDimensions,
                MinVersion, MaxVersion)
};

}  // namespace Pelvar
