#pragma once

#include "engine/gui/Widgets.h"
#include "game/home/notifications/Notification.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"

namespace Pelvar {

/// What a row of the feed and its toast share: a text beside the kind's icon, or beside a player.
class NotificationView : public Component {
protected:
    void ShowEntry(const FeedEntry& entry);

    Element<Button> _button{this, "."};

private:
    Element<Label> NotificationText{this, "./NotificationText"};
    Element<Image> NotificationIconBack{this, "./IconPart"};
    Element<Image> NotificationIcon{this, "./IconPart/Icon"};
    Element<Node> _playerPart{this, "./PlayerPart"};
    Element<PVL_PlayerPicture> PlayerPicture{this, "./PlayerPart/Picture"};
    Element<Image> PlayerIcon{this, "./PlayerPart/Icon"};
};

}  // namespace Pelvar
