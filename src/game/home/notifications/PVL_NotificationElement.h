#pragma once

#include "game/home/notifications/NotificationView.h"

namespace Pelvar {

/// A row of the notification list. A tap runs the entry's action, if it has one, and removes the row.
class PVL_NotificationElement final : public NotificationView {
public:
    void SetNotification(const FeedEntry& entry);
    void Delete();
};

}  // namespace Pelvar
