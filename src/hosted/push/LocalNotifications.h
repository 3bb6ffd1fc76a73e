#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// Reminders that the game sets for itself. One that falls due while the game runs shows as a toast; none
/// outlives the process.
namespace hosted::LocalNotifications {

struct Channel {
    std::string Id;
    std::string Name;
    std::string Description;
};

struct Notification {
    std::optional<int> Id;
    std::string Title;
    std::string Body;
    std::string ChannelId;
    /// Milliseconds since 1970.
    std::int64_t DeliveryTime = 0;
    std::string SmallIcon;
    std::string LargeIcon;
    std::optional<int> BadgeNumber;
    bool Reschedule = false;
};

void RegisterChannel(Channel channel);
/// Replaces a pending notification with the same id. False for a channel that was not registered.
bool Schedule(Notification notification);
void Cancel(int id);
void CancelAll();
const std::vector<Notification>& Pending();

}  // namespace hosted::LocalNotifications
