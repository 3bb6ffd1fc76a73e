/*
 * Sends and withdraws invitations with the short timeout of 10 in place of the usual 60. Sending
 * reports its outcome to the caller; withdrawing reports nothing.
 */
#include "game/backend/functions/CloudCall.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "protocol/functions/Invitations.h"

namespace Pelvar {

namespace fn = protocol::functions;

void PelvarCloudMethods::SendInvitation(const std::string& userId, const std::string& invitation,
                                        VoidCallback onComplete, IntegerCallback onFailed) {
    // A refusal reaches `onFailed` with the server's code, and a missing token or a transport
    // failure as -1.
    CloudCall{.Name = fn::SendInvitation::Name,
              .Fields = {{fn::SendInvitation::OtherId, userId}, {fn::SendInvitation::Invitation, invitation}},
              .Timeout = CloudCall::QuickTimeout,
              .Keyed = CloudCall::Key::EachCall,
              .OnFailed = CloudCall::WithCode(onFailed)}
        .Send(onComplete);
}

void PelvarCloudMethods::WithdrawInvitation(const std::string& userId,
                                            std::optional<std::int32_t> invitationId) {
    namespace form = fn::WithdrawInvitation;
    // Without an id the field's value is empty, so it is left out of the form and only the other
    // player is named.
    CloudCall{.Name = form::Name,
              .Fields = {{form::OtherId, userId}},
              .OptionalFields = {{form::InvitationId, invitationId ? std::to_string(*invitationId) : ""}},
              .Timeout = CloudCall::QuickTimeout}
        .Send({});
}

}  // namespace Pelvar
