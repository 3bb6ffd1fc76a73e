/*
 * Joins the push service to the game. `Initialize` subscribes one handler for arriving and one for
 * opened notifications, then starts the service with the deployment's app id. An arrival goes on
 * to the listeners of `OnMessageRecieved`, while an opened notification is only logged. The two
 * remaining calls go straight to the service.
 */
#include "game/services/push/CloudMessaging.h"

#include <fmt/format.h>

#include "game/services/manager/Deployment.h"
#include "game/services/manager/OnlineManagerSettings.h"

namespace Pelvar {

namespace {

using hosted::Push::Notification;

HvDebugLogger DebugLogger{DebugLoggingLevel::ErrorsOnly};

void LogAdditionalData(std::string_view handler, const Notification& notification) {
    const auto& data = notification.AdditionalData;
    DebugLogger.Log(fmt::format(
        "[CloudMessaging]::{}: {}", handler,
        data.empty() ? "Additional Data == null" : "Message additional data: " + base::ToJson(data) + "."));
}

// The game's listeners run before anything is logged. The body fills both places marked {0} in the
// text.
void HandleNotificationReceived(const Notification& notification) {
    CloudMessaging::OnMessageRecieved(notification);
    DebugLogger.Log(fmt::format(
        "[CloudMessaging]::HandleNotificationReceived: Received a new message= {0}, extraMessage: "
        "Notification received with text: {0}.",
        notification.Body));
    LogAdditionalData("HandleNotificationReceived", notification);
}

void HandleNotificationOpened(const Notification& notification, const std::string& actionId) {
    DebugLogger.Log(fmt::format("[CloudMessaging]::HandleNotificationOpened: Message: {}, actionId: {}",
                                notification.Body, actionId));
    LogAdditionalData("HandleNotificationOpened", notification);
}

}  // namespace

void CloudMessaging::Initialize() {
    DebugLogger.Log("[CloudMessaging]::Initialize().");
    // Both handlers are in place before the service starts, so a notification raised during the
    // start finds them.
    hosted::Push::Opened().Add(Lifetime::Forever(), HandleNotificationOpened);
    hosted::Push::Received().Add(Lifetime::Forever(), HandleNotificationReceived);
    hosted::Push::Initialize(Deployment::Instance().PushAppId);
    // The handlers share this one logger, so they follow the level from here on. In a first call
    // the line logged above still went by `ErrorsOnly`.
    DebugLogger.LoggingLevel =
        LoggingLevelFor(OnlineManagerSettings::Instance().EnableCloudMessagingDebugLogging);
}

std::optional<std::string> CloudMessaging::OneSignalId() {
    return hosted::Push::SubscriptionId();
}

void CloudMessaging::OneSignalSetTag(const std::map<std::string, std::string>& tags) {
    hosted::Push::SendTags(tags);
}

}  // namespace Pelvar
