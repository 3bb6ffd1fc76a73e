/*
 * Gathers another player's identity, statistics, album and standing towards the viewer in one JSON
 * record. `ToUserInfo` cuts it down to the short form, taking the VIP end from the nested
 * statistics and the rest from the profile itself.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/ProfileData.h"

namespace Pelvar {

enum class FriendStatus { Default, Friends, RequestSent, RequestRecieved, Blocked };

struct FriendStatusResult {
    FriendStatus Status = FriendStatus::Default;
    std::string RequestId;

    JSON_FIELDS(Status, RequestId)
};

/// Another player's profile, as this player may see it.
struct PlayerMiniProfile {
    struct Stats {
        JDateTime VIPUntil;
        int Games = 0;
        int Wins = 0;
        int StreakCurrent = 0;
        int StreakBest = 0;

        bool IsVIP(JDateTime now = JDateTime::Now()) const { return now < VIPUntil; }

        JSON_FIELDS(VIPUntil, Games, Wins, StreakCurrent, StreakBest)
    };

    // Marks a field that has not been filled, as opposed to one filled with empty text.
    // `PlayerId`, `CountryCode` and `Region` start empty instead.
    static constexpr const char* Unknown = "----";

    std::string UserId = Unknown;
    std::string PlayerId;
    std::string AvatarUrl = Unknown;
    std::string DisplayName = Unknown;
    std::string InstagramID = Unknown;
    std::string SnapchatID = Unknown;
    std::string CountryCode;
    std::string Region;
    UserInfo BestFriend;
    UserInfo Nemesis;
    std::string StrikerId;
    std::string PucksId;
    std::int64_t Coins = 0;
    FriendStatusResult FriendshipStatus;
    PlayerState State = PlayerState::Offline;
    std::vector<AlbumDetails> Album;
    Stats PlayerStats;
    bool IsLiked = false;
    int LikeCount = 0;
    bool Blocked = false;

    // The values go by position, so they must follow the order of `UserInfo`, with the avatar
    // before the name; swapped texts would still compile. An unfilled name is passed on as "----".
    UserInfo ToUserInfo() const {
        return {UserId, AvatarUrl, DisplayName, CountryCode, Region, PlayerStats.VIPUntil, Blocked};
    }

    JSON_FIELDS(UserId, PlayerId, AvatarUrl, DisplayName, InstagramID, SnapchatID, CountryCode, Region,
                BestFriend, Nemesis, StrikerId, PucksId, Coins, FriendshipStatus, State, Album, PlayerStats,
                IsLiked, LikeCount, Blocked)
};

}  // namespace Pelvar
