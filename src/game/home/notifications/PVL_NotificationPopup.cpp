#include "game/home/notifications/PVL_NotificationPopup.h"

#include "engine/tween/Tweens.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/motion/AnimationCurves.h"

namespace Pelvar {
namespace {

constexpr float HiddenY = 200;
constexpr float SlideSeconds = 0.2f;
constexpr float StaySeconds = 2.5f;

}  // namespace

REGISTER_COMPONENT(PVL_NotificationPopup);

void PVL_NotificationPopup::Awake() {
    _button->OnClick.Add(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
        Hide();
    });
}

void PVL_NotificationPopup::Show(Action showCallback, Action hideCallback) {
    _button->SetInteractable(true);
    SetActive(true);
    _slideIn = Slide(HiddenY, 0).OnComplete(*this, std::move(showCallback));
    callback = std::move(hideCallback);
    _autoHide = Invoke(StaySeconds, [this] { Hide(); });
}

void PVL_NotificationPopup::Hide() {
    _button->SetInteractable(false);
    _autoHide.Stop();
    _slideIn.Complete();
    Slide(0, HiddenY).OnComplete(*this, [this] {
        SetActive(false);
        Call(std::exchange(callback, {}));
    });
}

Tween PVL_NotificationPopup::Slide(float fromY, float toY) {
    GetNode().SetAnchoredPosition({0, fromY});
    return Tweens::AnchorMoveY(GetNode(), toY, SlideSeconds).SetEase(AnimationCurves::ACCELERATE_EASE());
}

}  // namespace Pelvar
