#pragma once

#include <string>

#include "records/JDateTime.h"

namespace Pelvar::PrivateChat {

struct Message {
    std::string SenderId;
    JDateTime Timestamp;
    std::string MessageText;

    JSON_FIELDS(SenderId, Timestamp, MessageText)
};

/// A conversation's summary: the other player and the last message.
struct Chat {
    std::string UserId;
    std::string Message;
    bool Unread = false;
    JDateTime Timestamp;
    std::string DisplayName;
    std::string AvatarURL;
};

}  // namespace Pelvar::PrivateChat
