#pragma once

#include <string>
#include <string_view>

#include <vector>

#include "records/FunctionReplies.h"
#include "records/JDateTime.h"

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
    /// In English, Arabic and Hindi.
    std::vector<std::string> Rules;
    /// What the first places win, best first; the rest win nothing.
    std::vector<std::vector<CouponItem>> Prizes;

    bool IsActive(std::string_view appVersion, JDateTime now = JDateTime::Now()) const;
    /// `rewardSeen` is whether the setting `RewardSeenKey` is stored.
    bool IsRewardPageActive(std::string_view appVersion, bool rewardSeen,
                            JDateTime now = JDateTime::Now()) const;
    std::string RewardSeenKey() const { return EventId + "_reward_seen"; }
    std::string RulesReadKey() const { return EventId + "_rules_read"; }
    /// The reward id with which a winner claims the prize, and the setting that remembers the claim.
    std::string GiftId() const { return std::string(GiftPrefix) + EventId; }
    static constexpr std::string_view GiftPrefix = "One_Time_Gift_";
    /// The places that win a prize once the event has ended.
    static constexpr int PrizePlaces = 3;

    JSON_FIELDS(EventId, UseLeaderboard, ScoreFormat, StartDate, EndDate, LogoDimensions, RulesDimensions,
                MinVersion, MaxVersion, Rules, Prizes)
};

}  // namespace Pelvar
