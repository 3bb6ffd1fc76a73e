#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/Json.h"

#include "records/Regions.h"
#include "records/UserInfo.h"

// The signed-in player's social nodes. `ToString` gives a record's form for the log.
namespace Pelvar {

enum class PlayerState { Offline, Online, InRoom };

/// One picture of an album.
struct AlbumDetails {
    /// The upload time in milliseconds since 1970, in decimal digits. Stored as a bare number, and read
    /// from a number or a text.
    std::string Id;
    int LikeCount = 0;
    /// Meaningful only to another player; stored only when set.
    bool IsLiked = false;

    void WriteTo(base::Json& target) const;
    bool ReadFrom(const base::Json& source);
};

/// The id of an album picture: digits only, as few as fit a whole number. Other players' ids go into file,
/// cache and database paths, so nothing else is taken.
bool IsAlbumPictureId(std::string_view id);

/// The public profile.
struct MiniProfile {
    std::string UserId;
    /// The short id that players pass on.
    std::string PlayerId;
    /// See `AvatarDescriptor`.
    std::string AvatarUrl;
    std::string DisplayName;
    std::string InstagramID;
    std::string SnapchatID;
    std::string CountryCode;
    std::string Region;
    std::string ReferreeUserId;
    bool EnableDebugLogging = false;
    UserInfo BestFriendUserInfo;
    UserInfo NemesisUserInfo;
    std::string BestFriend;
    std::string Nemesis;
    std::string StrikerId;
    std::string PucksId;
    int LikeCount = 0;
    std::vector<AlbumDetails> Album;

    Regions PlayerRegion() const { return Region.empty() ? DeviceRegion : ParseRegion(Region); }
    std::string ToString() const;

    JSON_FIELDS(UserId, PlayerId, AvatarUrl, DisplayName, InstagramID, SnapchatID, CountryCode, Region,
                ReferreeUserId, EnableDebugLogging, BestFriendUserInfo, NemesisUserInfo, BestFriend, Nemesis,
                StrikerId, PucksId, LikeCount, Album)
};

struct OnlineStatus {
    bool IsOnline = false;
    PlayerState State = PlayerState::Online;

    std::string ToString() const;

    JSON_FIELDS(IsOnline, State)
};

struct FriendsList {
    std::vector<std::string> Friends;

    std::string ToString() const;

    JSON_FIELDS(Friends)
};

struct FriendRequests {
    struct Request {
        std::string UserId;
        JDateTime DateCreated;

        JSON_FIELDS(UserId, DateCreated)
    };

    std::vector<Request> Requests;

    std::string ToString() const;

    JSON_FIELDS(Requests)
};

struct ProfileData {
    Pelvar::MiniProfile MiniProfile;
    Pelvar::FriendsList FriendsList;
    /// Display names by user id. Read node by node, never with this record.
    std::map<std::string, std::string, std::less<>> BlockList;
    Pelvar::OnlineStatus OnlineStatus;

    std::string ToString() const;

    JSON_FIELDS(MiniProfile, FriendsList, OnlineStatus)
};

}  // namespace Pelvar
