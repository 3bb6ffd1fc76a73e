#pragma once

#include <string>

#include "records/JDateTime.h"

namespace Pelvar {

/// A short record of another player.
struct UserInfo {
    std::string UserId;
    std::string AvatarUrl;
    std::string DisplayName;
    std::string CountryCode;
    std::string Region;
    JDateTime VIPUntil;
    bool Blocked = false;

    bool IsVIP(JDateTime now = JDateTime::Now()) const { return now < VIPUntil; }

    JSON_FIELDS(UserId, AvatarUrl, DisplayName, CountryCode, Region, VIPUntil, Blocked)
};

/// A record with an empty `UserId` stands for nobody.
struct ClosePlayers {
    UserInfo BestFriend;
    UserInfo Nemesis;

    JSON_FIELDS(BestFriend, Nemesis)
};

}  // namespace Pelvar
