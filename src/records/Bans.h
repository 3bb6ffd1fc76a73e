#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "records/JDateTime.h"

namespace Pelvar {

/// The answer to a ban check.
struct CheckPlayerBanStatus {
    bool IsAnyActive = false;
    JDateTime EndDate;
    bool IsPermanent = false;
    std::string Reason;

    JSON_FIELDS(IsAnyActive, EndDate, IsPermanent, Reason)
};

struct BanInfo {
    std::string BanID;
    std::string PlayerID;
    std::string DeviceId;
    JDateTime DateCreated;
    bool IsPermanent = false;
    /// In days.
    int Duration = 0;
    std::string Reason;

    JDateTime EndDate() const { return DateCreated.AddDays(Duration); }
    bool IsActive(JDateTime now = JDateTime::Now()) const { return IsPermanent || now < EndDate(); }
    /// The format's {0} to {3} take days, hours, minutes and seconds.
    std::string GetTimeLeft(std::string_view timeFormat, JDateTime now = JDateTime::Now()) const {
        return (EndDate() - now).Format(timeFormat);
    }

    JSON_FIELDS(BanID, PlayerID, DeviceId, DateCreated, IsPermanent, Duration, Reason)
};

struct PlayerBansInfo {
    std::vector<BanInfo> UserBans;

    bool IsAnyActive(JDateTime now = JDateTime::Now()) const {
        return std::ranges::any_of(UserBans, [now](const BanInfo& ban) { return ban.IsActive(now); });
    }

    JSON_FIELDS(UserBans)
};

}  // namespace Pelvar
