#pragma once

/// The functions that read other players and reach them, each with its name under `FunctionsPath` and its
/// form fields. The game and the server both name them from here.
namespace protocol::functions {

/// A player's card.
namespace GetPlayerMiniProfile {
constexpr const char* Name = "GetPlayerMiniProfile";
constexpr const char* OtherId = "otherId";
}  // namespace GetPlayerMiniProfile

namespace GetUserInfo {
constexpr const char* Name = "GetUserInfo";
constexpr const char* OtherPlayerId = "otherPlayerId";
}  // namespace GetUserInfo

/// Whether a player is online, his coins and his VIP days.
namespace GetPlayerState {
constexpr const char* Name = "GetPlayerState";
constexpr const char* OtherPlayerId = "otherPlayerId";
}  // namespace GetPlayerState

/// The player's best friend and nemesis; either may be left empty.
namespace GetClosePlayers {
constexpr const char* Name = "GetClosePlayers";
constexpr const char* BestFriendId = "bestFriendId";
constexpr const char* NemesisId = "nemesisId";
}  // namespace GetClosePlayers

namespace GetFriendsStates {
constexpr const char* Name = "GetFriendsStates";
}  // namespace GetFriendsStates

/// Tells the friends who are online that the player is. Answered with `refusals::NotifyFriends`.
namespace NotifyFriends {
constexpr const char* Name = "NotifyFriends";
}  // namespace NotifyFriends

/// Refused with `refusals::Reach` and `refusals::Throttled`, as are the two that follow.
namespace LikeProfile {
constexpr const char* Name = "LikeProfile";
constexpr const char* OtherPlayer = "otherPlayer";
}  // namespace LikeProfile

namespace LikeAlbumImage {
constexpr const char* Name = "LikeAlbumImage";
constexpr const char* OtherPlayerId = "otherPlayerId";
constexpr const char* AlbumImageId = "albumImageId";
/// The liker's name. The server does not read it, and uses the one it keeps.
constexpr const char* DisplayName = "displayName";
}  // namespace LikeAlbumImage

/// A private message, from a VIP player.
namespace SendDM {
constexpr const char* Name = "SendDM";
constexpr const char* OtherPlayerId = "otherPlayerId";
constexpr const char* Message = "message";
}  // namespace SendDM

}  // namespace protocol::functions
