/*
 * Adds fading pages, a back mode and a coins button to the shared tab pager. Update passes the
 * touch on in every frame, and the pager calls back through OnPageDragged and OnPageSettling,
 * where the pages' alpha is set.
 */
#include "game/ui/navigation/NavBar.h"

#include "engine/core/Screen.h"
#include "engine/tween/Tweens.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/navigation/CoinsButton.h"

namespace Pelvar {
namespace {

template <class T>
void FadeTo(T& target, bool visible, float seconds) {
    // An earlier fade is dropped first, so that two do not drive the same alpha.
    Tweens::Kill(target);
    Tweens::Fade(target, visible ? 1 : 0, seconds).SetEase(AnimationCurves::STANDARD_EASE_IN());
}

}  // namespace

REGISTER_COMPONENT(NavBar);

NavBar::NavBar() : TabPager(this, 2) {}

void NavBar::Awake() {
    InitTabs();
    BackManager::Instance().Init();
}

void NavBar::Update() {
    // The whole screen takes swipes. Entering back mode during a drag makes the pages slide back.
    FollowSwipe(EnableSwipeNav && !_useBack, {{}, Screen::Size});
}

void NavBar::SetUseBack(bool useBack) {
    _useBack = useBack;
    // Raised after the field is set, so listeners that ask UseBack get the new value.
    OnUseBackChanged();
    if (_menuButtonIcon) FadeTo(*_menuButtonIcon, !useBack, 0.15f);
    if (_backButtonIcon) FadeTo(*_backButtonIcon, useBack, 0.15f);
}

void NavBar::UpdateCoins(std::int64_t newValue, bool instant) {
    // Hands over the old balance and stores the new one in one step: going from 100 to 150 passes
    // 100 and 150, and the next call starts from 150.
    FeedbackManager::UpdateNumbers(std::exchange(PreviousCoins, newValue), newValue, *_coinsButton->CoinCount,
                                   instant);
}

void NavBar::Show(CoinButtonState coinButtonState, bool instant) {
    ShowBar(instant);
    if (coinButtonState != CoinButtonState::None) _coinsButton->Show(coinButtonState, instant, false);
}

void NavBar::Hide(CoinButtonState coinButtonState, bool instant) {
    HideBar(instant);
    if (coinButtonState != CoinButtonState::TextAndIcon) _coinsButton->Hide(coinButtonState, instant);
}

void NavBar::OnPageDragged(Node& page) {
    auto& group = page.GetOrAdd<CanvasGroup>();
    Tweens::Kill(group);
    // An earlier settling may have left this page at alpha 0.
    group.SetAlpha(1);
}

void NavBar::OnPageSettling(Node& page, bool intoView, float seconds) {
    FadeTo(page.GetOrAdd<CanvasGroup>(), intoView, seconds);
}

}  // namespace Pelvar
