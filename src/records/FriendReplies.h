#pragma once

#include <string>
#include <vector>

#include "records/PlayerMiniProfile.h"

// What the server answers about friends.
namespace Pelvar {

struct FriendRequest {
    std::string RequestId;
    PlayerMiniProfile SenderProfile;
    JDateTime DateCreated;

    JSON_FIELDS(RequestId, SenderProfile, DateCreated)
};

struct FetchFriendRequestsResponse {
    std::string ResponseCode;
    std::vector<FriendRequest> RequestsList;

    JSON_FIELDS(ResponseCode, RequestsList)
};

struct GetFriendListResponse {
    std::vector<PlayerMiniProfile> FriendList;

    JSON_FIELDS(FriendList)
};

struct FriendShortProfile {
    std::string PlayerId;
    std::string AvatarUrl;
    std::string DisplayName;

    JSON_FIELDS(PlayerId, AvatarUrl, DisplayName)
};

}  // namespace Pelvar
