/*
 * Grows an indicator as the list is pulled and starts a refresh past the threshold. Update follows
 * the pull until TriggerLoad(true) sets _isTriggered, and then stands still until
 * TriggerLoad(false) collapses the indicator.
 */
#include "game/ui/scroll/RefreshLoad.h"

#include "engine/tween/Tweens.h"
#include "game/ui/motion/AnimationCurves.h"

namespace Pelvar {

RefreshLoad::RefreshLoad(Component* owner)
    : _target(owner, "RefreshIndicator", Presence::Optional),
      _loadingSpace(owner, "RefreshSpace", Presence::Optional) {}

void RefreshLoad::Init() {
    if (!_target || std::exchange(_initialized, true)) return;
    ShowSpace(false);
    if (_loadingSpace) _loadingSpace->SetSize({_target->Size().x, std::abs(MaxSize)});
}

void RefreshLoad::Update(float scroll) {
    if (!IsEnabled || !_target || _isTriggered || Threshold == 0) return;
    // With a threshold of -100, a scroll of -50 gives 0.5: half the alpha and a height of 50.
    // Scrolling the other way gives a negative share, which is clamped to height 0.
    const float pulled = scroll / Threshold;
    _target->GetOrAdd<CanvasGroup>().SetAlpha(pulled);
    SetHeight(Clamp01(pulled) * std::abs(Threshold));
    ShowSpace(pulled > 0.15f);
    if (pulled > 1) TriggerLoad(true);
}

void RefreshLoad::TriggerLoad(bool status) {
    // Repeating the present status does nothing, so OnRefresh is raised once per load.
    if (!_target || std::exchange(_isTriggered, status) == status) return;
    ScaleDown(!status);
    if (status) OnRefresh();
}

void RefreshLoad::ScaleDown(bool hide) {
    ShowSpace(!hide);
    Tweens::Kill(*_target);
    // Sets the height from which the tween starts: by default 100 down to 80 on loading, 80 down
    // to 0 on hiding.
    SetHeight(std::abs(hide ? MaxSize : Threshold));
    Tweens::SizeDelta(*_target, {_target->SizeDelta().x, hide ? 0 : MaxSize}, 0.15f)
        .SetEase(AnimationCurves::STANDARD_EASE_IN());
}

void RefreshLoad::SetHeight(float height) {
    _target->SetSizeDelta({_target->SizeDelta().x, height});
}

void RefreshLoad::ShowSpace(bool shown) {
    if (_loadingSpace) _loadingSpace->SetActive(shown);
}

}  // namespace Pelvar
