/*
 * Shows a feed entry's text with either its kind's icon or a player's picture, taking the looks
 * from the notification manager, which must already exist.
 */
#include "game/home/notifications/NotificationView.h"

#include "game/home/notifications/PVL_NotificationManager.h"
#include "game/ui/text/LanguageSelector.h"
#include "records/FindBy.h"

namespace Pelvar {

void NotificationView::ShowEntry(const FeedEntry& entry) {
    LanguageSelector::ShowTexts(*NotificationText, entry.Text);
    const auto& looks = PVL_NotificationManager::Instance()->NotificationTypes;
    // A kind without a configured look keeps the icon and colour already there.
    if (const Notification* look = FindBy(looks, &Notification::Type, entry.Type)) {
        NotificationIconBack->SetColor(look->BackColor);
        NotificationIcon->SetSprite(Sprite::Load(look->Sprite));
        PlayerIcon->SetSprite(NotificationIcon->GetSprite());
    }
    // The avatar address alone decides which part shows.
    const bool showsPlayer = !entry.AvatarUrl.empty();
    NotificationIconBack->SetActive(!showsPlayer);
    _playerPart->SetActive(showsPlayer);
    if (showsPlayer) PlayerPicture->SetPlayerPicture(entry.AvatarUrl, entry.UserId, false);
}

}  // namespace Pelvar
