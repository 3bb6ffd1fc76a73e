#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// The look of one kind of entry in the notification feed.
struct Notification {
    enum class NotificationType {
        Messaging,
        Gift,
        DailyReward,
        Expire,
        FriendRequestRecieved,
        FriendRequestApproved,
        Like,
        /// Never shown as a toast.
        FriendlyInvite,
        Friend,
        Offer,
    };

    NotificationType Type = NotificationType::Messaging;
    /// The name of the kind's icon, for `Sprite::Load`.
    std::string Sprite;
    Color BackColor{0, 0.39f, 0.73f, 1};
};

/// One entry of the feed.
struct FeedEntry {
    /// By `Language`, ready for a label; the last serves every further language.
    std::vector<std::string> Text;
    Notification::NotificationType Type = Notification::NotificationType::Messaging;
    /// Empty to show the kind's icon in place of a player.
    std::string AvatarUrl;
    std::string UserId;
    /// May be empty. It can outlive its scene, so guard it.
    Action OnClick;
};

}  // namespace Pelvar
