/*
 * Slides a full-screen panel up into place and back down, and keeps the layer's record, the back
 * handling and the top bar in step with it. Show switches the node on, starts the slide and
 * registers a back handler that leads to Hide. Hide plays the reverse and switches the node off at
 * its end. Both slides go through SlideBetween, which takes _slideLock, and their completion
 * callbacks release it.
 */
#include "game/ui/layers/PVL_LevelTwoPanel.h"

#include "engine/tween/Tweens.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/layers/PVL_LevelTwoParent.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/navigation/PVL_NavBar.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_LevelTwoPanel);

void PVL_LevelTwoPanel::Configure(const Attributes& attributes) {
    DefaultNormalizedPosition = attributes.Number("scrollTo", DefaultNormalizedPosition);
}

void PVL_LevelTwoPanel::Show(Action onCompleteCallback, Action backCallback) {
    Node& panel = GetNode();
    // The node stays active until a slide out has ended, so a Show made during a hide is ignored
    // and its callbacks are dropped.
    if (panel.ActiveSelf()) return;

    PVL_LevelTwoParent::UpdateShowing(this);
    SetIsShowing(true);
    panel.SetAsLastSibling();
    panel.SetActive(true);

    SlideBetween(-panel.Size().y, 0, 0.3f).OnComplete(*this, [this, done = std::move(onCompleteCallback)] {
        _slideLock.Release();
        ResetScroll();
        Call(done);
    });
    BackManager::RegisterBack(Guard([this, back = std::move(backCallback)] { Hide(back); }));

    if (const Ref<PVL_NavBar> bar = PVL_NavBar::Instance()) {
        bar->Hide(false);
        bar->SetUseBack(true);
    }
    OnPanelShow();
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::PanelShow);
}

void PVL_LevelTwoPanel::Hide(Action backCallback) {
    if (!GetNode().ActiveSelf() || _isHiding) return;
    _isHiding = true;
    _slide.Complete();

    PVL_LevelTwoParent::UpdateShowing(nullptr);
    SetIsShowing(false);

    SlideBetween(0, -GetNode().Size().y, 0.25f).OnComplete(*this, [this, done = std::move(backCallback)] {
        OnPanelHide();
        Call(done);
        _slideLock.Release();
        _isHiding = false;
        SetActive(false);
    });
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::PanelHide);

    const Ref<PVL_NavBar> bar = PVL_NavBar::Instance();
    // The layer has been updated above, so another panel that still covers the screen keeps the
    // bar as Show set it.
    if (bar && !PVL_LevelTwoParent::CoversScreen()) {
        bar->Show(false);
        bar->SetUseBack(false);
    }
}

Tween PVL_LevelTwoPanel::SlideBetween(float fromY, float toY, float seconds) {
    _slideLock.Take(TypeName());
    GetNode().SetAnchoredPosition({0, fromY});
    _slide = Tweens::AnchorMoveY(GetNode(), toY, seconds).SetEase(AnimationCurves::STANDARD_EASE_IN());
    return _slide;
}

void PVL_LevelTwoPanel::ResetScroll() {
    if (!ScrollRect) return;
    // Horizontal is tested first, so a view with both flags set moves on that axis alone; with
    // neither set, both axes get the value.
    if (ScrollRect->Horizontal) {
        ScrollRect->SetHorizontalPosition(DefaultNormalizedPosition);
    } else if (ScrollRect->Vertical) {
        ScrollRect->SetVerticalPosition(DefaultNormalizedPosition);
    } else {
        ScrollRect->SetNormalizedPosition({DefaultNormalizedPosition, DefaultNormalizedPosition});
    }
}

void PVL_LevelTwoPanel::SetIsShowing(bool showing) {
    _isShowing = showing;
    if (const auto holder = PVL_LevelTwoParent::Instance()) holder->RefreshAnyShowing();
}

}  // namespace Pelvar
