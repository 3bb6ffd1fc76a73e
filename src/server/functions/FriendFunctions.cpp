/*
 * Answers the game's calls about friends: listing them, asking, accepting, rejecting, removing and
 * blocking. A request is kept under the receiver's requests by the sender's id, so that id also
 * serves as the request's id. The handlers check blocks and limits and leave asking, beginning and
 * ending a friendship to Friendships. Those checks throw before anything is written, and each
 * throw carries a status by which the game tells the cases apart.
 */
#include "base/Utf8.h"
#include "protocol/Push.h"
#include "protocol/Refusals.h"
#include "protocol/functions/Friends.h"
#include "records/FriendReplies.h"
#include "server/functions/Function.h"
#include "server/operator/Reports.h"
#include "server/players/Friendships.h"
#include "server/players/Views.h"

namespace server {

namespace fn = protocol::functions;
namespace push = protocol::push;
namespace refusals = protocol::refusals;

namespace {

constexpr int LongestBlockedName = 64;
constexpr int HighestReason = 100;

bool AreFriends(Store& store, const Player& one, const std::string& other) {
    return store.Tree.Exists(one.Paths.Friends() / other);
}

// Refuses the caller himself and a block in either direction. One status and message serve all
// three cases, so the answer does not tell which side has blocked the other.
void RefuseUnreachable(Call& call, const Player& other) {
    if (other.Id == call.UserId || other.HasBlocked(call.UserId) || call.Me().HasBlocked(other.Id))
        throw Refusal(refusals::Friends::NotAllowed, "This player cannot be asked.");
}

// The status is a parameter because AcceptFriendRequest checks both players and must say whose
// list is full. With a limit of 50, a player with 49 friends passes and one with 50 is refused.
void RefuseAtLimit(const Player& player, int status) {
    if (player.Stats.Friends >= player.Stats.FriendsLimit)
        throw Refusal(status, "The friends limit has been reached.");
}

HttpResponse GetFriendList(Call& call) {
    Pelvar::GetFriendListResponse reply;
    for (const std::string& id : call.Store.Tree.Keys(call.Me().Paths.Friends())) {
        // An id can stay in the list after its player is gone, and such ids are skipped.
        if (Player::Exists(call.Store, id))
            reply.FriendList.push_back(Views::MiniProfile(call.Store, call.Other(id), call.UserId));
    }
    // Having no friends has its own status, also when every listed id was skipped.
    // FetchFriendRequests, in contrast, answers with an empty list.
    if (reply.FriendList.empty()) return {refusals::Friends::NoFriends, "No friends found."};
    return HttpResponse::Json(reply);
}

HttpResponse FetchFriendRequests(Call& call) {
    Pelvar::FetchFriendRequestsResponse reply{.ResponseCode = "200"};
    const Path requests = call.Me().Paths.Requests();
    for (const std::string& id : call.Store.Tree.Keys(requests)) {
        if (!Player::Exists(call.Store, id) || call.Me().HasBlocked(id)) continue;
        Pelvar::FriendRequest& request = reply.RequestsList.emplace_back(
            id, Views::MiniProfile(call.Store, call.Other(id), call.UserId),
            call.Store.Tree.Read<Pelvar::JDateTime>(requests / id / "DateCreated"));
        // Set after the view is made, so that whatever status the view chose gives way to that of
        // a waiting request, with the sender's id.
        request.SenderProfile.FriendshipStatus = {Pelvar::FriendStatus::RequestRecieved, id};
    }
    return HttpResponse::Json(reply);
}

HttpResponse AddFriend(Call& call) {
    Player& other = call.Other(call.Form.Id(fn::AddFriend::OtherPlayerId));
    RefuseUnreachable(call, other);
    if (AreFriends(call.Store, call.Me(), other.Id))
        throw Refusal(refusals::Friends::AlreadyFriends, "You are friends already.");
    // Only the caller's own limit counts here. The other player's is checked when he accepts.
    RefuseAtLimit(call.Me(), refusals::Friends::LimitReached);

    Friendships::Ask(call.Store, call.UserId, other.Id);
    return {refusals::Friends::RequestSent, "The request was sent."};
}

HttpResponse AcceptFriendRequest(Call& call) {
    Player& sender = call.Other(call.Form.Id(fn::AcceptFriendRequest::RequestId));
    // Without this check, a player could make anyone his friend by sending that player's id.
    if (!call.Store.Tree.Exists(call.Me().Paths.Requests() / sender.Id))
        throw Refusal(refusals::Friends::NoSuchRequest, "There is no such request.");
    RefuseUnreachable(call, sender);
    // Both counts may have grown since the request was sent, so the sender's is checked again too.
    RefuseAtLimit(call.Me(), refusals::Friends::LimitReached);
    RefuseAtLimit(sender, refusals::Friends::SenderLimitReached);

    Friendships::Begin(call.Store, call.Me(), sender);
    const std::string name = call.Me().Profile().DisplayName;
    // The caller's profile as the sender sees it, since the sender is the one who gets the notice.
    const base::JsonValue friendProfile =
        base::JsonValue().Set("Profile", Views::MiniProfile(call.Store, call.Me(), sender.Id));
    sender.Notify("Notice-Friend-Accepted", name,
                  {{push::Type, push::NewFriend}, {push::FriendProfile, friendProfile.Dump()}});
    return {};
}

// Clears both halves of the request, the caller's and the sender's. It works from the ids alone
// and does not load the sender.
HttpResponse RejectFriendRequest(Call& call) {
    const std::string& senderId = call.Form.Id(fn::RejectFriendRequest::RequestId);
    call.Store.Tree.Remove(call.Me().Paths.Requests() / senderId);
    call.Store.Tree.Remove(PlayerPaths(senderId).SentRequests() / call.UserId);
    return {};
}

/// Also withdraws a request in either direction.
HttpResponse RemoveFriend(Call& call) {
    const std::string& friendId = call.Form.Id(fn::RemoveFriend::FriendId);
    // An unknown id or the caller's own is answered as a success and changes nothing.
    if (!Player::Exists(call.Store, friendId) || friendId == call.UserId) return {};
    Friendships::End(call.Store, call.Me(), call.Other(friendId));
    return {};
}

HttpResponse ReportAndBlock(Call& call) {
    namespace form = fn::ReportAndBlock;
    Player& other = call.Other(call.Form.Id(form::OtherPlayerId));
    if (other.Id == call.UserId) throw Refusal(status::BadRequest, "A player cannot block themself.");
    const int reason = call.Form.Integer(form::Reason, -1, HighestReason);
    std::string name = base::Trim(call.Form.Text(form::OtherPlayerName));
    // A name that is blank after trimming is replaced by the one in the profile. The cut comes
    // last, so it holds for either name: at most 64 UTF-16 units are kept.
    if (name.empty()) name = other.Profile().DisplayName;
    name = base::Utf16Prefix(name, LongestBlockedName);

    // Stored under the other player's id, so blocking him again replaces the name and adds no
    // second entry.
    call.Store.Tree.Write(call.Me().Paths.BlockList() / other.Id, name);
    Friendships::End(call.Store, call.Me(), other);
    Reports(call.Store)
        .AddPlayerReport(base::JsonValue()
                             .Set("UserId", call.UserId)
                             .Set("OtherPlayerId", other.Id)
                             .Set("OtherPlayerName", name)
                             .Set("Reason", reason));
    return {};
}

}  // namespace

std::vector<Function> FriendFunctions() {
    // For the functions without a limit per account. The two that have one are written out below
    // and must name the token field themselves, or the default field would be read.
    const auto friendly = [](std::string_view name, HttpResponse (*handler)(Call&)) {
        return Function{.Name = name, .Handler = handler, .TokenField = fn::FriendsToken};
    };
    return {friendly(fn::GetFriendList::Name, GetFriendList),
            friendly(fn::FetchFriendRequests::Name, FetchFriendRequests),
            {.Name = fn::AddFriend::Name,
             .Handler = AddFriend,
             .TokenField = fn::FriendsToken,
             .PerAccount = &Limits::FriendRequests},
            friendly(fn::AcceptFriendRequest::Name, AcceptFriendRequest),
            friendly(fn::RejectFriendRequest::Name, RejectFriendRequest),
            friendly(fn::RemoveFriend::Name, RemoveFriend),
            {.Name = fn::ReportAndBlock::Name,
             .Handler = ReportAndBlock,
             .TokenField = fn::FriendsToken,
             .PerAccount = &Limits::PlayerReports}};
}

}  // namespace server
