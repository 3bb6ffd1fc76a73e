#include "records/Events.h"

#include "records/Version.h"

namespace Pelvar {

bool Events::IsActive(std::string_view appVersion, JDateTime now) const {
    return Version::IsWithin(appVersion, MinVersion, MaxVersion) && StartDate < now && now < EndDate;
}

bool Events::IsRewardPageActive(std::string_view appVersion, bool rewardSeen, JDateTime now) const {
    return Version::IsWithin(appVersion, MinVersion, MaxVersion) && !IsActive(appVersion, now) &&
           now < EndDate.AddDays(2) && StartDate < now && !rewardSeen;
}

}  // namespace Pelvar
