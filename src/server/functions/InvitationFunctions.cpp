#include "protocol/Refusals.h"
#include "protocol/functions/Invitations.h"
#include "protocol/tree/Nodes.h"
#include "server/functions/Function.h"
#include "server/players/PlayerPaths.h"
#include "server/players/Views.h"

namespace server {

namespace db = protocol::tree;
namespace {

namespace fn = protocol::functions;
namespace refusals = protocol::refusals;

constexpr std::size_t MostInvitations = 50;
constexpr std::size_t LongestInvitation = 1024;

/// An inbox as the game reads it.
struct Inbox {
    std::vector<base::JsonValue> Value;

    JSON_FIELDS(Value)
};

Path InboxOf(const std::string& userId) {
    return Path(db::GameInvites) / userId / db::GameInvitesInbox;
}

bool IsSentBy(const base::JsonValue& invitation, const std::string& userId) {
    return invitation.Get<std::string>(fn::SendInvitation::SenderId) == userId;
}

// Only its owner reads an inbox, so the server adds to it, in the caller's name and never from a player
// whom the invitee has blocked or who has blocked him. The invitee is shown who sent it as the server knows
// him, whatever the record said.
HttpResponse SendInvitation(Call& call) {
    Player& invitee = call.Other(call.Form.Id(fn::SendInvitation::OtherId));
    const bool isBlocked = invitee.HasBlocked(call.UserId) ||
                           call.Store.Tree.Exists(PlayerPaths(call.UserId).BlockList() / invitee.Id);
    if (invitee.Id == call.UserId || isBlocked)
        throw Refusal(refusals::Invitations::NotAllowed, "This player cannot be invited.");
    const std::string& text = call.Form.Text(fn::SendInvitation::Invitation);
    auto invitation = base::JsonValue::Parse(text);
    if (!invitation || !base::json::IsObject(**invitation) || text.size() > LongestInvitation) {
        throw Refusal(status::BadRequest,
                      "The field \"invitation\" must be a JSON record of at most 1024 bytes.");
    }
    // Blank for a sender who has not made his profile yet.
    const Pelvar::UserInfo sender = Views::UserInfoOrNobody(call.Store, call.UserId, {});
    invitation->Set(fn::SendInvitation::SenderId, call.UserId)
        .Set(fn::SendInvitation::SenderName, call.Store.GameData().ShownName(call.UserId, sender.DisplayName))
        .Set(fn::SendInvitation::AvatarUrl, sender.AvatarUrl)
        .Set(fn::SendInvitation::VIPUntil, sender.VIPUntil);
    const Path path = InboxOf(invitee.Id);
    auto inbox = call.Store.Tree.Read<Inbox>(path);
    if (inbox.Value.size() >= MostInvitations)
        throw Refusal(refusals::Invitations::InboxFull, "This player has too many invitations waiting.");
    inbox.Value.push_back(std::move(*invitation));
    call.Store.Tree.Write(path, inbox);
    return {};
}

/// Takes the caller's invitations, or the one with that id, out of the other's inbox.
HttpResponse WithdrawInvitation(Call& call) {
    const Path path = InboxOf(call.Form.Id(fn::WithdrawInvitation::OtherId));
    const auto id =
        call.Form.OptionalInteger(fn::WithdrawInvitation::InvitationId, 0, std::numeric_limits<int>::max());
    auto inbox = call.Store.Tree.Read<Inbox>(path);
    const auto removed = std::erase_if(inbox.Value, [&](const base::JsonValue& invitation) {
        return IsSentBy(invitation, call.UserId) && (!id || invitation.Get<int>("Id") == *id);
    });
    if (removed > 0) call.Store.Tree.Write(path, inbox);
    return {};
}

}  // namespace

std::vector<Function> InvitationFunctions() {
    return {{fn::SendInvitation::Name, SendInvitation}, {fn::WithdrawInvitation::Name, WithdrawInvitation}};
}

}  // namespace server
