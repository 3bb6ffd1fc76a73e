#pragma once

#include "game/foundation/Instancer.h"
#include "game/home/notifications/Notification.h"
#include "hosted/push/LocalNotifications.h"
#include "hosted/push/Push.h"
#include "records/JDateTime.h"

namespace Pelvar {

class PVL_NotificationElement;

/// The notification feed, and the reminders that the game sets on the device. The first home scene makes it,
/// and it lives until the sign-in scene loads.
class PVL_NotificationManager final : public InstancerPersistant<PVL_NotificationManager> {
public:
    static constexpr const char* DefaultChannelId = "default_channel";
    static constexpr const char* DailyGiftsChannelId = "daily_gifts_reminder_channel";

    std::vector<Notification> NotificationTypes;

    /// Shown at once in the home scene, kept for later during a match, and dropped anywhere else. `delayed`
    /// is for an entry that was kept.
    void AddNotification(FeedEntry entry, bool delayed = false);
    void RemoveNotification(PVL_NotificationElement& row);

    /// The entries since the list was last opened.
    int NotificationCounter() const { return _notificationCounter; }
    /// Also shows it on the badge.
    void SetNotificationCounter(int count);

    /// Replaces a pending one with the same id.
    static void SendNotification(hosted::LocalNotifications::Notification notification);
    static void RemindOfDailyGift(JDateTime claimTime);

    /// Reads an `<Item type icon color>` for each kind.
    void Configure(const Attributes& attributes) override;
    void Awake() override;

private:
    void ShowAtHome(const FeedEntry& entry, bool delayed);
    void HandleSceneLoaded(int scene);
    void HandlePush(const hosted::Push::Notification& message);

    std::vector<FeedEntry> DelayedNotifications;
    int _notificationCounter = 0;
};

}  // namespace Pelvar
