/*
 * Posts a chat message to a thread and sorts the server's answer by its code. Every code is let
 * through to the reader, which picks one of three callbacks, so refusals are told apart here and
 * not in `CloudCall`.
 */
#include "game/backend/functions/CloudCall.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "protocol/functions/Chat.h"

namespace Pelvar {
namespace {

namespace form = protocol::functions::AddThreadMessage;
namespace refusals = protocol::refusals::AddThreadMessage;

}  // namespace

// Posted passes the raw body to `onComplete`, and a chat ban passes the message read from the body
// to `onBanned`. Each call has its own key, so sending the same text twice on purpose makes two
// messages.
void PelvarCloudMethods::AddThreadMessage(const std::string& threadId, const std::string& message,
                                          int bubbleIndex, int fontColorIndex, StringCallback onComplete,
                                          StringCallback onFailed,
                                          std::function<void(const PublicChat::ThreadMessage&)> onBanned) {
    CloudCall{.Name = form::Name,
              .Fields = {{form::ThreadId, threadId},
                         {form::Message, message},
                         {form::BubbleIndex, std::to_string(bubbleIndex)},
                         {form::FontColorIndex, std::to_string(fontColorIndex)}},
              .Keyed = CloudCall::Key::EachCall,
              .Words = CloudCall::Social,
              .ReplyLine = "A new message added to thread, Id={0}.",
              .SuccessCode = CloudCall::AnyCode,
              .OnFailed = CloudCall::WithText(onFailed)}
        .SendAndRead([onComplete, onFailed, onBanned](const std::string& body, int code) -> Action {
            if (code == refusals::Posted) return [onComplete, body] { Call(onComplete, body); };
            if (code == refusals::ChatBanned) {
                auto post = base::FromJson<PublicChat::ThreadMessage>(body);
                // Giving no action makes `CloudCall` report an unreadable reply, which reaches
                // `onFailed` as "Bad request".
                if (!post) return {};
                return [onBanned, post = std::move(*post)] { Call(onBanned, post); };
            }
            if (code == protocol::refusals::Throttled::TooManyTries)
                return [onFailed] { Call(onFailed, std::string(TooManyTries)); };
            // Whether it was posted is not known; the listener shows it if it was.
            return [onFailed] { Call(onFailed, std::string("Unexpected answer")); };
        });
}

}  // namespace Pelvar
