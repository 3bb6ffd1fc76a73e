/*
 * Answers the requests by which players look at, like, notify and write to one another. The
 * lookups pass the other player and the caller's id to Views, which builds the reply. Likes and
 * messages must pass MayReach and are then written to the tree under the caller's id, so each
 * sender has a separate place with the receiver. The function table at the end binds the handlers
 * to their names and sets a limit per account for likes and messages.
 */
#include "base/Utf8.h"
#include "protocol/Push.h"
#include "protocol/Refusals.h"
#include "protocol/functions/Social.h"
#include "protocol/tree/Player.h"
#include "records/FindBy.h"
#include "server/functions/Function.h"
#include "server/players/Views.h"

namespace server {

namespace db = protocol::tree;
namespace {

namespace fn = protocol::functions;
namespace push = protocol::push;
namespace refusals = protocol::refusals;

constexpr int LongestMessage = 1000;
constexpr int MostUnreadFromOneSender = 100;

HttpResponse GetPlayerMiniProfile(Call& call) {
    return HttpResponse::Json(
        Views::Card(call.Store, call.Form.Id(fn::GetPlayerMiniProfile::OtherId), call.UserId));
}

HttpResponse GetUserInfo(Call& call) {
    return HttpResponse::Json(
        Views::UserInfo(call.Other(call.Form.Id(fn::GetUserInfo::OtherPlayerId)), call.UserId));
}

HttpResponse GetPlayerState(Call& call) {
    return HttpResponse::Json(Views::LiveState(
        call.Store, call.Other(call.Form.Id(fn::GetPlayerState::OtherPlayerId)), call.UserId));
}

HttpResponse GetClosePlayers(Call& call) {
    const auto named = [&](std::string_view field) {
        return Views::UserInfoOrNobody(call.Store, call.Form.OptionalId(field), call.UserId);
    };
    return HttpResponse::Json(Pelvar::ClosePlayers{named(fn::GetClosePlayers::BestFriendId),
                                                   named(fn::GetClosePlayers::NemesisId)});
}

// Ids in the friend list whose player no longer exists are skipped before the player is asked for.
// The pointers do not own the players.
std::vector<Player*> FriendsOfCaller(Call& call) {
    std::vector<Player*> friends;
    for (const std::string& userId : call.Store.Tree.Keys(call.Me().Paths.Friends())) {
        if (Player::Exists(call.Store, userId)) friends.push_back(&call.Other(userId));
    }
    return friends;
}

HttpResponse GetFriendsStates(Call& call) {
    std::vector<base::JsonValue> states;
    for (const Player* other : FriendsOfCaller(call))
        states.push_back(Views::LiveState(call.Store, *other, call.UserId));
    return HttpResponse::Json(base::JsonValue().Set("Friends", states));
}

HttpResponse NotifyFriends(Call& call) {
    const std::vector<Player*> friends = FriendsOfCaller(call);
    // Also the answer when the list has entries but none of those players exists any more.
    if (friends.empty()) throw Refusal(refusals::NotifyFriends::NoFriends, "There is no friend list.");
    const std::string name = call.Me().Profile().DisplayName;
    bool notified = false;
    for (Player* other : friends) {
        if (other->HasBlocked(call.UserId) ||
            !call.Store.Tree.Read<bool>(other->Paths.OnlineStatus() / db::player::IsOnline))
            continue;
        other->Notify("Notice-Friend-Playing", name,
                      {{push::Type, push::OnlineFriend}, {push::OtherUserId, call.UserId}});
        notified = true;
    }
    // Friends who have blocked the caller are passed over like those who are offline, so the
    // caller is not told of a block.
    if (!notified) throw Refusal(refusals::NotifyFriends::NobodyOnline, "No friend is online.");
    return {};
}

// A block in either direction is enough to refuse, and so is choosing oneself.
bool MayReach(Call& call, const Player& other) {
    return other.Id != call.UserId && !other.HasBlocked(call.UserId) && !call.Me().HasBlocked(other.Id);
}

/// Adds the caller under their stored name. False if they were there already.
bool AddLike(Call& call, const Player& other, const Path& likes) {
    // Tested before the search for an earlier like, so after a block even a repeated like is
    // refused.
    if (!MayReach(call, other)) throw Refusal(refusals::Reach::NotAllowed, "This player cannot be liked.");
    if (call.Store.Tree.Exists(likes / call.UserId)) return false;
    call.Store.Tree.Write(likes / call.UserId, call.Me().Profile().DisplayName);
    return true;
}

// A repeated like gets this same answer, so sending the request again does no harm.
HttpResponse Liked() {
    return HttpResponse::Json(base::JsonValue().Set("Liked", true));
}

HttpResponse LikeProfile(Call& call) {
    Player& other = call.Other(call.Form.Id(fn::LikeProfile::OtherPlayer));
    const Path likes = other.Paths.ProfileLikes();
    // The count is taken from the stored likes and not raised by one, so it has to follow the
    // write in AddLike. A repeat changes nothing and skips it.
    if (AddLike(call, other, likes))
        other.SetProfileField(db::player::LikeCount, Views::LikeCount(call.Store, likes));
    return Liked();
}

HttpResponse LikeAlbumImage(Call& call) {
    Player& other = call.Other(call.Form.Id(fn::LikeAlbumImage::OtherPlayerId));
    const std::string& pictureId = call.Form.Text(fn::LikeAlbumImage::AlbumImageId);
    // The id becomes part of the path to the likes, so its form is checked before the path is
    // built.
    if (!Pelvar::IsAlbumPictureId(pictureId))
        throw Refusal(status::BadRequest, "The field \"albumImageId\" must be a picture's id.");
    // This is a copy, and the picture found below points into it. A new count takes effect only
    // when the whole album is set on the profile again, and the copy must not be resized in
    // between.
    std::vector<Pelvar::AlbumDetails> album = other.Profile().Album;
    Pelvar::AlbumDetails* picture = Pelvar::FindBy(album, &Pelvar::AlbumDetails::Id, pictureId);
    if (!picture) throw Refusal(status::NotFound, "There is no such picture.");

    // The count and the notice belong to the first like only, so liking again does not notify the
    // owner twice.
    if (const Path likes = other.Paths.AlbumLikes(pictureId); AddLike(call, other, likes)) {
        picture->LikeCount = Views::LikeCount(call.Store, likes);
        other.SetProfileField(db::player::Album, album);
        const std::string name = call.Me().Profile().DisplayName;
        other.Notify(
            "Notice-Picture-Liked", name,
            {{push::Type, push::AlbumLike}, {push::ImageId, pictureId}, {push::OtherUserId, call.UserId}});
    }
    return Liked();
}

HttpResponse SendDM(Call& call) {
    const Player& other = call.Other(call.Form.Id(fn::SendDM::OtherPlayerId));
    const std::string message = base::WithoutUndrawable(call.Form.Text(fn::SendDM::Message));
    // Checked after the undrawable characters are gone, so a message made only of those counts as
    // empty. The length is in UTF-16 units: an emoji outside the basic plane takes two, and 500 of
    // them fill the limit.
    if (message.empty() || base::Utf16Length(message) > LongestMessage) {
        throw Refusal(status::BadRequest, "A message must have 1 to 1000 characters.");
    }
    // The game takes either answer of `MessageSent` for a message that was sent, so these are refused
    // outright.
    Tree& tree = call.Store.Tree;
    const Path inbox = other.Paths.Messages() / call.UserId;
    if (!call.Me().IsVip()) throw Refusal(refusals::Reach::NotAllowed, "Only VIP players send messages.");
    // The inbox path ends in the caller's id, so only his own messages count. With 100 waiting the
    // next is refused, and messages from others do not use up his share.
    if (!MayReach(call, other) || tree.Keys(inbox).size() >= MostUnreadFromOneSender) {
        throw Refusal(refusals::Reach::NotAllowed, "This player cannot be reached.");
    }
    // The time serves as the key of the message. If 5000 and 5001 are taken, the loop settles on
    // 5002, so two messages in the same millisecond do not overwrite each other.
    std::int64_t time = call.Store.Now().value;
    while (tree.Exists(inbox / std::to_string(time))) ++time;
    tree.Write(inbox / std::to_string(time), message);
    return {refusals::Reach::MessageSent, "true"};
}

}  // namespace

std::vector<Function> SocialFunctions() {
    return {{fn::GetPlayerMiniProfile::Name, GetPlayerMiniProfile},
            {fn::GetUserInfo::Name, GetUserInfo},
            {fn::GetPlayerState::Name, GetPlayerState},
            {fn::GetClosePlayers::Name, GetClosePlayers},
            {fn::GetFriendsStates::Name, GetFriendsStates},
            {fn::NotifyFriends::Name, NotifyFriends},
            {.Name = fn::LikeProfile::Name, .Handler = LikeProfile, .PerAccount = &Limits::Likes},
            {.Name = fn::LikeAlbumImage::Name, .Handler = LikeAlbumImage, .PerAccount = &Limits::Likes},
            {.Name = fn::SendDM::Name, .Handler = SendDM, .PerAccount = &Limits::DirectMessages}};
}

}  // namespace server
