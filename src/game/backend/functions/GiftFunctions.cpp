/*
 * Sends and claims gifts, leaving the meaning of the server's code to the caller. Because any code
 * counts as a success and the readers ignore the body, `onFailed` runs only when there is no token
 * or the transport fails.
 */
#include "game/backend/functions/CloudCall.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "protocol/functions/Gifts.h"

namespace Pelvar {

namespace fn = protocol::functions;

void PelvarCloudMethods::SendGift(const std::string& otherPlayerId, IntegerCallback onAnswered,
                                  VoidCallback onFailed) {
    // Sending to the same player again is a new gift, hence a key for each call.
    CloudCall{.Name = fn::SendGift::Name,
              .Fields = {{fn::SendGift::PlayerId, otherPlayerId}},
              .Keyed = CloudCall::Key::EachCall,
              .Reason = "sent_gift",
              .SuccessCode = CloudCall::AnyCode,
              .OnFailed = CloudCall::Bare(onFailed)}
        .SendAndRead([onAnswered](const std::string&, int code) -> Action {
            return [onAnswered, code] { Call(onAnswered, code); };
        });
}

void PelvarCloudMethods::ClaimGift(const std::string& giftUid, IntegerCallback onAnswered,
                                   VoidCallback onFailed) {
    // No key goes with a claim; the gift's id is all that marks a repeat.
    CloudCall{.Name = fn::ClaimGift::Name,
              .Fields = {{fn::ClaimGift::GiftId, giftUid}},
              .SuccessCode = CloudCall::AnyCode,
              .OnFailed = CloudCall::Bare(onFailed)}
        .SendAndRead([onAnswered](const std::string&, int code) -> Action {
            return [onAnswered, code] { Call(onAnswered, code); };
        });
}

}  // namespace Pelvar
