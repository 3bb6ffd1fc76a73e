#pragma once

#include <map>
#include <string>

#include "base/Json.h"

/// The payloads of `Channel::Push`.
namespace protocol {

/// From the client, after each connect and each change. The device then gets its signed-in player's messages.
struct PushSubscription {
    std::string SubscriptionId;
    std::map<std::string, std::string> Tags;

    JSON_FIELDS(SubscriptionId, Tags)
};

/// From the server.
struct PushMessage {
    std::string Body;
    std::map<std::string, std::string> Data;

    JSON_FIELDS(Body, Data)
};

}  // namespace protocol
