#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Json.h"
#include "records/PrivateChat.h"

namespace Pelvar::PrivateChat {

/// What one reading of the inbox hands over: "<sender>/<send time>" keys holding texts.
struct InboxReading {
    struct Sender {
        std::string UserId;
        /// Oldest first; only those not handed over before.
        std::vector<Message> Messages;
    };

    /// By sender id, each with at least one new message.
    std::vector<Sender> Senders;
    /// Every message key read, new or not, relative to the inbox: these may go.
    std::vector<std::string> DrainedKeys;
    /// Keys that hold no message. They are left where they are and do not hold up the rest.
    std::vector<std::string> BadKeys;
};

/// `wasStored` tells a message that an earlier reading handed over already, whose key the server may still
/// hold because its removal has not been made yet.
InboxReading ReadInbox(const base::JsonValue& inbox, const std::function<bool(const Message&)>& wasStored);

/// The conversation's summary after its newest message arrived.
Chat UnreadChat(const InboxReading::Sender& sender);

}  // namespace Pelvar::PrivateChat
