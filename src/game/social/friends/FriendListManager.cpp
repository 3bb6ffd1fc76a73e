/*
 * Sends the friend operations to the server and turns its replies into the callers' callbacks.
 * Friendly builds the common request, and each operation adds its fields and a reader that
 * converts the reply into an Action, which runs the callback. Unblocking goes another way: it
 * removes the entry directly from the database. Blocking and unblocking update the local block
 * list only after success, and before the caller is told.
 */
#include "game/social/friends/FriendListManager.h"

#include "engine/device/Prefs.h"
#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/CloudCall.h"
#include "game/services/analytics/FirebaseAnalyticsClient.h"
#include "game/services/database/FirebaseDatabaseClient.h"
#include "protocol/Refusals.h"
#include "protocol/functions/Friends.h"
#include "protocol/tree/Path.h"
#include "protocol/tree/Player.h"

namespace Pelvar {

namespace db = protocol::tree;

namespace {

namespace fn = protocol::functions;
namespace refusals = protocol::refusals::Friends;

constexpr const char* FirstFriendKey = "AddedFirstFriend";

// Narrows the failures of CloudCall to the two codes that callers know: a missing token keeps its
// own code, and every other cause becomes ServerError.
CloudCall::FailureCallback Failing(FriendListManager::FailCallback onFailed) {
    return [onFailed](const CloudCall::Failure& failure) {
        Call(onFailed, failure.Cause == CloudCall::Failure::Kind::NoToken
                           ? FriendListManager::ErrorCode::FailedToGetUserToken
                           : FriendListManager::ErrorCode::ServerError);
    };
}

/// Every status below 400 is an answer, which the operation reads.
CloudCall Friendly(std::string_view name, protocol::FormFields fields,
                   FriendListManager::FailCallback onFailed) {
    // AnyCode lets refusals reach the reader as ordinary answers, so an operation that passes no
    // status on, or acts on success alone, has to deal with that itself, as ReportAndBlock does.
    return {.Name = name,
            .Fields = std::move(fields),
            .TokenField = fn::FriendsToken,
            .Words = CloudCall::Social,
            .ReplyLine = "result=: {0}",
            .SuccessCode = CloudCall::AnyCode,
            .OnFailed = Failing(std::move(onFailed))};
}

/// Once on each device, whatever the server answers.
void LogFirstFriend(const std::string& otherPlayerId) {
    // A player who already has friends returns here without setting the key, so the event can
    // still be logged later on this device if the list is empty then.
    if (Prefs::HasKey(FirstFriendKey) || !PelvarPlayer::LocalPlayer().ProfileData.FriendsList.Friends.empty())
        return;
    Prefs::SetInt(FirstFriendKey, 1);
    FirebaseAnalyticsClient::LogEvent("added_friend", "friendUserID", otherPlayerId, false);
    hosted::AppEvents::Log("added_friend", 1, {{"friendUserID", otherPlayerId}});
}

// For operations whose whole answer is the status: the body is ignored, and the code travels to
// the caller inside the returned Action.
CloudCall::Reader WithCode(IntegerCallback onComplete) {
    return [onComplete](const std::string&, int code) -> Action {
        return [onComplete, code] { Call(onComplete, code); };
    };
}

}  // namespace

void FriendListManager::GetFriendList(FriendListLoadedResult onComplete, FailCallback onFailed) {
    Friendly(fn::GetFriendList::Name, {}, onFailed)
        .SendAndRead([onComplete](const std::string& body, int code) -> Action {
            // No friends is an empty list, so that the last friend to go leaves the list too.
            if (code == refusals::NoFriends)
                return [onComplete] { Call(onComplete, std::vector<std::shared_ptr<PlayerMiniProfile>>()); };
            // Any other status gets an Action that does nothing, so onComplete is not given a list
            // that could be taken for "no friends".
            if (code != 200) return [] {};
            const auto reply = base::FromJson<GetFriendListResponse>(body);
            if (!reply) return {};
            // The closure holds its own copy of the profiles, because the parsed reply is local to
            // the reader. Each profile then gets a separate shared_ptr, so a change to one element
            // does not touch the others.
            return [onComplete, friends = reply->FriendList] {
                std::vector<std::shared_ptr<PlayerMiniProfile>> shared;
                for (const PlayerMiniProfile& profile : friends)
                    shared.push_back(std::make_shared<PlayerMiniProfile>(profile));
                Call(onComplete, std::move(shared));
            };
        });
}

void FriendListManager::FetchFriendRequests(FriendRequestFetchResult onComplete, FailCallback onFailed) {
    Friendly(fn::FetchFriendRequests::Name, {}, onFailed)
        .SendAndRead([onComplete](const std::string& body, int) -> Action {
            // The status is ignored, and a body that does not parse is delivered as an empty list
            // of requests.
            return [onComplete, reply = base::FromJson<FetchFriendRequestsResponse>(body).value_or(
                                    FetchFriendRequestsResponse{})] { Call(onComplete, reply.RequestsList); };
        });
}

void FriendListManager::AddFriend(const std::string& otherPlayerId, IntegerCallback onComplete,
                                  FailCallback onFailed) {
    Friendly(fn::AddFriend::Name, {{fn::AddFriend::OtherPlayerId, otherPlayerId}}, onFailed)
        .SendAndRead([onComplete, otherPlayerId](const std::string&, int code) -> Action {
            // The id is captured by value, since the caller's string may be gone when the reply
            // arrives. Logging comes before the callback, so it tests the friend list as it was
            // before the caller reacts.
            return [onComplete, otherPlayerId, code] {
                LogFirstFriend(otherPlayerId);
                Call(onComplete, code);
            };
        });
}

void FriendListManager::RemoveFriend(const std::string& friendUserId, VoidCallback onComplete,
                                     FailCallback onFailed) {
    // The caller learns that the call completed, not with which status.
    Friendly(fn::RemoveFriend::Name, {{fn::RemoveFriend::FriendId, friendUserId}}, onFailed).Send(onComplete);
}

void FriendListManager::AcceptRequest(const std::string& requestId, IntegerCallback onComplete,
                                      FailCallback onFailed) {
    CloudCall call =
        Friendly(fn::AcceptFriendRequest::Name, {{fn::AcceptFriendRequest::RequestId, requestId}}, onFailed);
    // Accepting is the one operation here that sets Keyed, which is why the call is a named
    // variable and not one chain as in AddFriend.
    call.Keyed = CloudCall::Key::EachCall;
    call.SendAndRead(WithCode(onComplete));
}

void FriendListManager::RejectRequest(const std::string& requestId, VoidCallback onComplete,
                                      FailCallback onFailed) {
    Friendly(fn::RejectFriendRequest::Name, {{fn::RejectFriendRequest::RequestId, requestId}}, onFailed)
        .Send(onComplete);
}

void FriendListManager::ReportAndBlock(const std::string& otherPlayerId, const std::string& otherPlayerName,
                                       int reason, VoidCallback onComplete, FailCallback onFailed) {
    namespace form = fn::ReportAndBlock;
    CloudCall call = Friendly(form::Name,
                              {{form::OtherPlayerId, otherPlayerId},
                               {form::OtherPlayerName, otherPlayerName},
                               {form::Reason, std::to_string(reason)}},
                              onFailed);
    // Narrowed from AnyCode because the reader below does not look at the status. With AnyCode, a
    // refusal below 400 would still put the player in the local block list.
    call.SuccessCode = 200;
    call.SendAndRead([onComplete, otherPlayerId, otherPlayerName](const std::string&, int) -> Action {
        return [onComplete, otherPlayerId, otherPlayerName] {
            // Blocking someone who is already listed replaces the stored name and adds no second
            // entry. The list changes before onComplete, so a screen that redraws in the callback
            // sees the new state.
            PelvarPlayer::LocalPlayer().ProfileData.BlockList.insert_or_assign(otherPlayerId,
                                                                               otherPlayerName);
            Call(onComplete);
        };
    });
}

void FriendListManager::UnBlockPlayer(const std::string& otherPlayerId, VoidCallback onComplete,
                                      FailCallback onFailed) {
    // Runs once the database has removed the entry. The local entry goes before onComplete because
    // PVL_BlockList rebuilds its rows from this list in that callback. An id that is no longer
    // listed is no error.
    const auto onRemoved = [onComplete, otherPlayerId] {
        auto& blocked = PelvarPlayer::LocalPlayer().ProfileData.BlockList;
        if (const auto entry = blocked.find(otherPlayerId); entry != blocked.end()) blocked.erase(entry);
        Call(onComplete);
    };
    // The database client refuses without a signed-in player.
    const auto onError = [onFailed] { Call(onFailed, ErrorCode::ServerError); };
    // This does not pass through CloudCall, so Failing is not involved, and each failure reaches
    // the caller as ServerError, a missing sign-in included. The last path segment selects the one
    // blocked player to remove.
    FirebaseDatabaseClient::RemoveDataFromLocation(
        PelvarPlayer::LocalPlayerDataPath() +
            db::Join({db::player::Data, db::player::BlockList, otherPlayerId}),
        onRemoved, onError);
}

}  // namespace Pelvar
