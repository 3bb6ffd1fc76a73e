/*
 * Opens and closes a popup by sliding its body and fading its dimmer together. An active node
 * means that the popup is open or still closing, and both `Show` and `Hide` test it first. `Show`
 * records the popup with its layer and `Hide` takes it off the record as the slide-out starts,
 * while `_isShowing` stays true until `FinishHide`. Each slide takes `_slideLock`, and its
 * completion handler must release it.
 */
#include "game/ui/layers/PVL_LevelThreePanel.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/motion/Slide.h"
#include "game/ui/navigation/PVL_NavBar.h"

namespace Pelvar {
namespace {

// `Show` fades up to this value and `Hide` starts from it, so both must use the same one or the
// dimmer would jump.
constexpr float DimmerAlpha = 0.9f;

}  // namespace

REGISTER_COMPONENT(PVL_LevelThreePanel);

void PVL_LevelThreePanel::Show(Action callBack) {
    // The node stays active until the end of `FinishHide`, so a show during the slide-out does
    // nothing and its callback does not run.
    if (GetNode().ActiveSelf()) return;

    PVL_LevelThreeParent::UpdateShowing(this);
    SetActive(true);
    SetIsShowing(true);
    GetNode().SetAsLastSibling();
    Background->SetCatchesTouches(true);
    Holder->SetActive(true);

    Animate(0, DimmerAlpha, Slide::BelowScreen(*Holder), 0, [this, callBack = std::move(callBack)] {
        if (UseBackgroundButton) BackgroundButton().SetInteractable(true);
        _slideLock.Release();
        Call(callBack);
    });
    PVL_NavBar::AllowSwiping(false);
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::PanelShow);
}

void PVL_LevelThreePanel::ShowWithBack(Action close, Action callBack) {
    // `Show` makes the same test, but without this one a second call would still reset the button
    // and register another back handler.
    if (GetNode().ActiveSelf()) return;
    SetBackButton();
    Show(std::move(callBack));
    if (!close) close = [this] { Hide(); };
    BackManager::RegisterBack(Guard(std::move(close)), this);
}

void PVL_LevelThreePanel::Hide(Action callBack) {
    if (!GetNode().ActiveSelf()) return;
    // Several hides share one slide. Each callback is queued before the test below, so those of
    // later calls run too.
    _afterHide.push_back(std::move(callBack));
    if (std::exchange(_isHiding, true)) return;
    // Brings a slide-in that is still running to its end before the slide-out replaces it. The
    // button is switched off after this, because the end of a slide-in switches it on.
    _slide.Complete();

    PVL_LevelThreeParent::UpdateShowing(nullptr);
    if (UseBackgroundButton) BackgroundButton().SetInteractable(false);
    Animate(DimmerAlpha, 0, 0, Slide::BelowScreen(*Holder), [this] { FinishHide(); });
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::PanelHide);
}

void PVL_LevelThreePanel::FinishHide() {
    _slideLock.Release();
    Holder->SetActive(false);
    Background->SetCatchesTouches(false);
    PVL_NavBar::AllowSwiping(true);
    SetIsShowing(false);
    // The list is moved out first, because a callback that calls `Hide` adds to `_afterHide` and
    // would otherwise change the vector under the loop. The node is still active here, so a
    // callback cannot reopen this same popup.
    for (const Action& callBack : std::exchange(_afterHide, {})) RunLogged([&] { Call(callBack); });
    _afterHide.clear();
    _isHiding = false;
    SetActive(false);
}

void PVL_LevelThreePanel::Animate(float fromAlpha, float toAlpha, float fromY, float toY, Action done) {
    const Curve& ease = AnimationCurves::ACCELERATE_EASE();
    Tweens::Kill(*Background);
    Background->SetAlpha(fromAlpha);
    Tweens::Fade(*Background, toAlpha, Slide::PopupSeconds).SetEase(ease);

    _slideLock.Take(TypeName());
    Holder->SetAnchoredPosition({0, fromY});
    _slide = Tweens::AnchorMoveY(*Holder, toY, Slide::PopupSeconds).SetEase(ease);
    // `done` hangs on the body's slide, not on the fade, which has the same length.
    _slide.OnComplete(*this, std::move(done));
}

void PVL_LevelThreePanel::SetBackButton(Action callback) {
    UseBackgroundButton = true;
    Button& button = BackgroundButton();
    button.DisabledTint = Color::White();
    button.SetInteractable(false);
    // Drops the earlier handler, so that setting the button again does not make one tap run two
    // actions.
    button.OnClick.Clear();
    button.OnClick.Add(*this, [callback = std::move(callback)] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        if (callback) return callback();
        BackManager::Instance().Back();
    });
}

Button& PVL_LevelThreePanel::BackgroundButton() const {
    // The button is added on first use, so asking for it can change the node.
    return Background->GetNode().GetOrAdd<Button>();
}

void PVL_LevelThreePanel::SetIsShowing(bool showing) {
    // Set before the refresh, which reads this flag from the popups.
    _isShowing = showing;
    if (const auto holder = PVL_LevelThreeParent::Instance()) holder->RefreshAnyShowing();
}

}  // namespace Pelvar
