#include "game/home/notifications/PVL_NotificationPopup.h"

#include "engine/tween/Tweens.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/feedback/TopToasts.h"
#include "game/ui/motion/AnimationCurves.h"

namespace Pelvar {
namespace {

constexpr float HiddenY = 200;
constexpr float SlideSeconds = 0.2f;
constexpr float StaySeconds = 2.5f;
/// The band of the top edge that the toast holds while it shows: its place on the top bar, and a gap.
constexpr float BandHeight = 82;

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
    // Below a banner that is showing.
    _shownY = -TopToasts::Claim(*this, BandHeight);
    _slideIn = Slide(HiddenY, _shownY).OnComplete(*this, std::move(showCallback));
    callback = std::move(hideCallback);
    _autoHide = Invoke(StaySeconds, [this] { Hide(); });
}

void PVL_NotificationPopup::Hide() {
    _button->SetInteractable(false);
    _autoHide.Stop();
    _slideIn.Complete();
    Slide(_shownY, HiddenY).OnComplete(*this, [this] {
        SetActive(false);
        TopToasts::Release(*this);
        Call(std::exchange(callback, {}));
    });
}

Tween PVL_NotificationPopup::Slide(float fromY, float toY) {
    GetNode().SetAnchoredPosition({0, fromY});
    return Tweens::AnchorMoveY(GetNode(), toY, SlideSeconds).SetEase(AnimationCurves::ACCELERATE_EASE());
}

}  // namespace Pelvar
