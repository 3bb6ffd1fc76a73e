/*
 * Shows a notification on a strip that moves along x, and hides it at a tap or when a timer runs
 * out. Both ways end in `Hide`, which switches the button off and stops the timer, so that the
 * second cannot start another hide. The caller's action waits in `_callback` until the movement of
 * `Hide` is complete.
 */
#include "game/ui/feedback/NotificationPopUpElement.h"

#include "engine/core/Screen.h"
#include "engine/tween/Tweens.h"
#include "game/ui/motion/AnimationCurves.h"

namespace Pelvar {
namespace {

/// The canvas mirrors this for Arabic.
Tween FromOffScreen(Node& strip, float seconds) {
    Tweens::Kill(strip);
    // The start is one screen width to the left: x = -1080 on a screen 1080 wide. Only x changes.
    strip.SetAnchoredPosition({-Screen::Width, strip.AnchoredPosition().y});
    return Tweens::AnchorMoveX(strip, 0, seconds);
}

}  // namespace

REGISTER_COMPONENT(NotificationPopUpElement);

void NotificationPopUpElement::Awake() {
    _button->OnClick.Add(*this, [this] { Hide(); });
}

void NotificationPopUpElement::SetNotification(const std::string& text, const Sprite& icon) {
    _notificationText->SetText(text);
    if (icon) _notificationIcon->SetSprite(icon);
}

void NotificationPopUpElement::SlideIn(float seconds, Action callback) {
    _button->SetInteractable(true);
    SetActive(true);
    FromOffScreen(GetNode(), seconds).SetEase(AnimationCurves::ACCELERATE_EASE());
    _callback = std::move(callback);
    // Each show starts the wait anew. It includes the slide, so a slide of 0.15 leaves 1.35 at
    // rest.
    _autoHide.Stop();
    _autoHide = Invoke(1.5f, [this] { Hide(); });
}

void NotificationPopUpElement::Hide() {
    _button->SetInteractable(false);
    _autoHide.Stop();
    FromOffScreen(GetNode(), 0.25f).SetEase(AnimationCurves::DECCELERATE_EASE()).OnComplete(*this, [this] {
        // Off first, because the callback may show the next notification.
        SetActive(false);
        // The member is emptied before the call, so an action stored by the callback's own show is
        // kept.
        Call(std::exchange(_callback, {}));
    });
}

}  // namespace Pelvar
