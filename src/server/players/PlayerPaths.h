#pragma once

#include <string_view>

#include "server/database/Path.h"

namespace server {

/// Where one player's nodes are.
struct PlayerPaths {
    explicit PlayerPaths(std::string_view userId) : Root(Path("Users-V2") / userId) {}

    Path Root;
    Path Stats = Root / "ProfileStats";
    Path Data = Root / "ProfileData";
    Path MiniProfile = Data / "MiniProfile";

    Path Info() const { return Root / "PlayerInfo"; }
    Path OnlineStatus() const { return Data / "OnlineStatus"; }
    /// Each of these has a child for each other player, keyed by user id.
    Path Friends() const { return Data / "FriendsList" / "Friends"; }
    Path BlockList() const { return Data / "BlockList"; }
    /// The requests that others sent this player, which the game follows.
    Path Requests() const { return Data / "FriendsRequests" / "Requests"; }
    /// The requests that this player sent and that are still pending, with their times.
    Path SentRequests() const { return Data / "FriendsRequests" / "Sent"; }
    Path Messages() const { return Data / "Messages"; }
    Path ProfileLikes() const { return Data / "Likes" / "Profile"; }
    Path AlbumLikes(std::string_view pictureId) const { return Data / "Likes" / "Album" / pictureId; }
};

}  // namespace server
