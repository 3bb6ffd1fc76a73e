#pragma once

#include "game/foundation/Instancer.h"
#include "game/home/notifications/PVL_NotificationElement.h"
#include "game/home/notifications/PVL_NotificationPopup.h"

namespace Pelvar {

/// The drop-down list of the notification feed, with the feed's toast and the badge on the bell.
class PVL_NotificationsTab final : public Instancer<PVL_NotificationsTab> {
public:
    Element<PVL_NotificationPopup> notificationPopUp{this, "NotificationToast"};
    bool isShowingPopUp = false;

    void Init();
    void Show();
    /// `callback` runs when the list has closed, and not at all if it was not open.
    void Hide(Action callback = {});

    /// Above the earlier ones.
    void AddRow(const FeedEntry& entry);
    void RemoveRow(PVL_NotificationElement& row);
    void ShowCounter(int count);

private:
    void ClearAll();
    void ShowWhetherEmpty();
    Tween Resize(float fromHeight, float toHeight);

    Element<Node> _list{this, "NotificationList"};
    Element<Node> Holder{this, "NotificationHolder"};
    Element<ScrollView> _scroll{this, "NotificationRows"};
    Element<Button> BackgroundButton{this, "NotificationBackdrop"};
    Element<Button> ClearAllButton{this, "ClearNotifications"};
    Element<Node> noNotificationLabel{this, "NoNotifications"};
    Element<Node> Blur{this, "NotificationBlur"};
    Element<Node> StaticBlur{this, "NotificationShade"};
    Element<Node> NotificationBadge{this, "/NotificationBadge"};
    Element<Label> NotificationCounter{this, "/NotificationBadge/Count"};

    /// Oldest first.
    std::vector<Ref<PVL_NotificationElement>> notificationElements;
    std::vector<Action> _afterHide;
};

}  // namespace Pelvar
