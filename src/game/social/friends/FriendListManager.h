#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/Callbacks.h"
#include "records/FriendReplies.h"

namespace Pelvar {

/// The client of the server's friend functions. It keeps nothing of its own; a block or an unblock that
/// succeeds also changes the signed-in player's block list. Each call ends in at most one callback, in a
/// later frame, and none once another scene has loaded. Guard them.
struct FriendListManager {
    enum class ErrorCode {
        /// Nobody is signed in, or the token could not be had.
        FailedToGetUserToken,
        /// No answer, or a status of 400 or above.
        ServerError
    };
    using FailCallback = std::function<void(ErrorCode)>;
    /// The profiles are new, and the caller may share them.
    using FriendListLoadedResult = std::function<void(std::vector<std::shared_ptr<PlayerMiniProfile>>)>;
    using FriendRequestFetchResult = std::function<void(const std::vector<FriendRequest>&)>;

    /// An empty list for a player without friends.
    static void GetFriendList(FriendListLoadedResult onComplete, FailCallback onFailed);
    static void FetchFriendRequests(FriendRequestFetchResult onComplete, FailCallback onFailed);
    /// `protocol::refusals::Friends::RequestSent`, or a refusal: `LimitReached`, `NotAllowed`,
    /// `AlreadyFriends`.
    static void AddFriend(const std::string& otherPlayerId, IntegerCallback onComplete,
                          FailCallback onFailed);
    /// Also withdraws a request between the two, in either direction.
    static void RemoveFriend(const std::string& friendUserId, VoidCallback onComplete, FailCallback onFailed);
    /// 200, or a refusal: `LimitReached`, `SenderLimitReached`, `NotAllowed`, `NoSuchRequest`.
    /// `requestId` is the sender's user id.
    static void AcceptRequest(const std::string& requestId, IntegerCallback onComplete,
                              FailCallback onFailed);
    static void RejectRequest(const std::string& requestId, VoidCallback onComplete, FailCallback onFailed);
    /// `reason` is the one chosen on the player card, or -1.
    static void ReportAndBlock(const std::string& otherPlayerId, const std::string& otherPlayerName,
                               int reason, VoidCallback onComplete, FailCallback onFailed);
    static void UnBlockPlayer(const std::string& otherPlayerId, VoidCallback onComplete,
                              FailCallback onFailed);
};

}  // namespace Pelvar
