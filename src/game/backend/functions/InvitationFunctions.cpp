#include "game/backend/functions/CloudCall.h"
#include "game/backend/functions/PelvarCloudMethods.h"

namespace Pelvar {

void PelvarCloudMethods::SendInvitation(const std::string& userId, const std::string& invitation,
                                        VoidCallback onComplete, IntegerCallback onFailed) {
    CloudCall{.Name = "SendInvitation",
              .Fields = {{"otherId", userId}, {"invitation", invitation}},
              .Timeout = CloudCall::QuickTimeout,
              .Keyed = CloudCall::Key::EachCall,
              .OnFailed = CloudCall::WithCode(onFailed)}
        .Send(onComplete);
}

void PelvarCloudMethods::WithdrawInvitation(const std::string& userId,
                                            std::optional<std::int32_t> invitationId) {
    CloudCall{.Name = "WithdrawInvitation",
              .Fields = {{"otherId", userId}},
              .OptionalFields = {{"invitationId", invitationId ? std::to_string(*invitationId) : ""}},
              .Timeout = CloudCall::QuickTimeout}
        .Send({});
}

}  // namespace Pelvar
