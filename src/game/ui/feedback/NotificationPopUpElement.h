#pragma once

#include <string>

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// A strip that slides in from the side where reading starts, and leaves after a moment or at a tap. Its
/// layout is "ui/notification-banner".
class NotificationPopUpElement : public Component {
public:
    /// `icon` is that of the notification's kind; an empty one keeps the last.
    void SetNotification(const std::string& text, const Sprite& icon);
    /// `callback` runs once, when the strip has slid out again.
    void Show(Action callback = {}) { SlideIn(0.15f, std::move(callback)); }
    void ShowDelayed(Action callback = {}) { SlideIn(0.25f, std::move(callback)); }
    void Hide();

    void Awake() override;

private:
    void SlideIn(float seconds, Action callback);

    Element<Button> _button{this, "."};
    Element<Image> _notificationIcon{this, "NotificationIcon"};
    Element<Label> _notificationText{this, "NotificationText"};
    Action _callback;
    Job _autoHide;
};

}  // namespace Pelvar
