#pragma once

#include "engine/tween/Tween.h"
#include "game/home/notifications/NotificationView.h"

namespace Pelvar {

/// The toast that drops in from the top to announce an entry, and leaves after a moment or at a tap.
class PVL_NotificationPopup final : public NotificationView {
public:
    void SetNotification(const FeedEntry& entry) { ShowEntry(entry); }
    /// The callbacks run once each: when it has slid in, and when it has gone.
    void Show(Action showCallback, Action hideCallback);
    void Hide();

    void Awake() override;

private:
    Tween Slide(float fromY, float toY);

    Action callback;
    float _shownY = 0;
    Tween _slideIn;
    Job _autoHide;
};

}  // namespace Pelvar
