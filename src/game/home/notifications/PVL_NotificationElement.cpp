/*
 * Binds a feed entry to a list row and takes the row away after its action has run.
 */
#include "game/home/notifications/PVL_NotificationElement.h"

#include "game/home/notifications/PVL_NotificationManager.h"
#include "game/home/notifications/PVL_NotificationsTab.h"
#include "game/ui/audio/PVL_UiAudioManager.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_NotificationElement);

void PVL_NotificationElement::SetNotification(const FeedEntry& entry) {
    ShowEntry(entry);
    if (!entry.OnClick) return;
    // The action runs first, and the row is deleted through the callback given to Hide.
    _button->OnClick.Replace(*this, [this, onClick = entry.OnClick] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        onClick();
        PVL_NotificationsTab::Instance()->Hide(Guard([this] { Delete(); }));
    });
}

void PVL_NotificationElement::Delete() {
    // The manager needs the row for this, so it comes before Destroy.
    PVL_NotificationManager::Instance()->RemoveNotification(*this);
    GetNode().Destroy();
}

}  // namespace Pelvar
