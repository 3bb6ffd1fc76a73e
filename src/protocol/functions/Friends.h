#pragma once

/// The functions of friendships, requests and blocks, each with its name under `FunctionsPath` and its
/// form fields. The game and the server both name them from here. Their refusals are `refusals::Friends`.
namespace protocol::functions {

/// Each of these takes the caller's token in this field, rather than in `Token`.
constexpr const char* FriendsToken = "Token";

namespace GetFriendList {
constexpr const char* Name = "GetFriendList";
}  // namespace GetFriendList

/// The requests that the caller has received.
namespace FetchFriendRequests {
constexpr const char* Name = "FetchFriendRequests";
}  // namespace FetchFriendRequests

/// Also refused with `refusals::Throttled`.
namespace AddFriend {
constexpr const char* Name = "AddFriend";
constexpr const char* OtherPlayerId = "OtherPlayerId";
}  // namespace AddFriend

/// Both name a request by its sender.
namespace AcceptFriendRequest {
constexpr const char* Name = "AcceptFriendRequest";
constexpr const char* RequestId = "RequestId";
}  // namespace AcceptFriendRequest
namespace RejectFriendRequest {
constexpr const char* Name = "RejectFriendRequest";
constexpr const char* RequestId = "RequestId";
}  // namespace RejectFriendRequest

/// Also withdraws a request in either direction.
namespace RemoveFriend {
constexpr const char* Name = "RemoveFriend";
constexpr const char* FriendId = "FriendUid";
}  // namespace RemoveFriend

namespace ReportAndBlock {
constexpr const char* Name = "ReportAndBlock";
constexpr const char* OtherPlayerId = "otherPlayerId";
/// As the caller knows him; empty for the name that the server keeps.
constexpr const char* OtherPlayerName = "otherPlayerName";
/// A number that the game's report form gives.
constexpr const char* Reason = "reason";
}  // namespace ReportAndBlock

}  // namespace protocol::functions
