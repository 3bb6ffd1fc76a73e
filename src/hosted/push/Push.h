#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/Event.h"

/// Messages that the server sends to the signed-in player while the game runs.
namespace hosted::Push {

struct Notification {
    std::string Body;
    /// A value that was not a text, such as a nested record, is its JSON.
    std::map<std::string, std::string> AdditionalData;
};

void Initialize(const std::string& appId);
/// The same for every run on one data folder. Nothing before `Initialize`.
std::optional<std::string> SubscriptionId();

/// Merges them into the device's tags.
void SendTags(const std::map<std::string, std::string>& tags);
const std::map<std::string, std::string>& Tags();

engine::Event<const Notification&>& Received();
/// With the id of the action that was tapped. A desktop has no tray, so nothing raises it here.
engine::Event<const Notification&, const std::string&>& Opened();

}  // namespace hosted::Push
