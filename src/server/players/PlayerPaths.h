#pragma once

#include <string_view>

#include "protocol/tree/Player.h"
#include "server/database/Path.h"

namespace server {

/// Where one player's nodes are.
struct PlayerPaths {
    explicit PlayerPaths(std::string_view userId) : Root(Path(protocol::tree::player::Users) / userId) {}

    Path Root;
    Path Stats = Root / protocol::tree::player::Stats;
    Path Data = Root / protocol::tree::player::Data;
    Path MiniProfile = Data / protocol::tree::player::MiniProfile;

    Path Info() const { return Root / protocol::tree::player::Info; }
    Path OnlineStatus() const { return Data / protocol::tree::player::OnlineStatus; }
    /// Each of these has a child for each other player, keyed by user id.
    Path Friends() const {
        return Data / protocol::tree::player::FriendsList / protocol::tree::player::Friends;
    }
    Path BlockList() const { return Data / protocol::tree::player::BlockList; }
    /// The requests that others sent this player, which the game follows.
    Path Requests() const {
        return Data / protocol::tree::player::FriendsRequests / protocol::tree::player::Requests;
    }
    /// The requests that this player sent and that are still pending, with their times.
    Path SentRequests() const {
        return Data / protocol::tree::player::FriendsRequests / protocol::tree::player::SentRequests;
    }
    Path Messages() const { return Data / protocol::tree::player::Messages; }
    Path ProfileLikes() const {
        return Data / protocol::tree::player::Likes / protocol::tree::player::ProfileLikes;
    }
    Path AlbumLikes(std::string_view pictureId) const {
        return Data / protocol::tree::player::Likes / protocol::tree::player::AlbumLikes / pictureId;
    }
};

}  // namespace server
