#include "game/ui/navigation/TabPager.h"

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/tween/Tweens.h"
#include "game/ui/motion/AnimationCurves.h"

namespace Pelvar {
namespace {

/// How far a finger may wander before it counts as going somewhere.
constexpr float DeadZone = 30;
/// The share of the screen's width beyond which a released swipe goes on.
constexpr float CommitShare = 0.25f;
/// The time for a whole screen's width after the release.
constexpr float SwipeSeconds = 0.25f;

}  // namespace

TabPager::TabPager(Component* bar, int startIndex)
    : Toggles(bar, "NavTabs/*"),
      RaycastBlocker(bar, "RaycastBlocker", Presence::Optional),
      _bar(bar),
      _currentIndex(startIndex) {}

void TabPager::InitTabs() {
    for (int index = 0; const Ref<OptionsToggle>& toggle : Toggles) toggle->Index = index++;
    UpdateToggles();
    OnPagesMoved(static_cast<float>(_currentIndex));
}

void TabPager::UpdateToggles() {
    for (const Ref<OptionsToggle>& toggle : Toggles) {
        if (toggle->Index == _currentIndex) {
            toggle->Select();
        } else {
            toggle->Deselect();
        }
    }
}

void TabPager::StopTweens(int index) {
    // Run to their end, so that no page is left half way.
    for (const Ref<OptionsToggle>& toggle : Toggles) {
        if (toggle->Panel && (index < 0 || index == toggle->Index)) Tweens::Complete(*toggle->Panel);
    }
}

bool TabPager::CanOpen(int index) const {
    return index >= 0 && index < std::ssize(Toggles) && Toggles[index]->HasScreen();
}

Node& TabPager::Page(int index) const {
    return *Toggles[index]->Panel;
}

void TabPager::PlacePages(int from, int to, float progress) {
    // A higher page comes in from the left in every language: the bar lays its buttons so, and a mirrored
    // page counts its x from the right.
    const bool fromLeft = to > from;
    const float way = fromLeft != Page(from).IsMirrored() ? Screen::Width : -Screen::Width;
    Page(from).SetAnchoredPosition({way * progress, 0});
    Page(to).SetAnchoredPosition({way * (progress - 1), 0});
    OnPagesMoved(Lerp(static_cast<float>(from), static_cast<float>(to), progress));
}

Tween TabPager::Settle(int from, int to, float progress, bool arrive, float seconds, Action done) {
    CanPress = false;
    OnPageSettling(Page(from), !arrive, seconds);
    OnPageSettling(Page(to), arrive, seconds);
    return Tweens::Value(Page(from), progress, arrive ? 1 : 0, seconds,
                         _bar->Guard([=, this](float at) { PlacePages(from, to, at); }))
        .SetEase(AnimationCurves::STANDARD_EASE_IN())
        .OnComplete(*_bar, [=, this, done = std::move(done)] {
            _currentIndex = arrive ? to : from;
            if (arrive) UpdateToggles();
            Call(done);
            Page(arrive ? from : to).SetActive(false);
            CanPress = true;
        });
}

void TabPager::SlideTo(int index) {
    _touchStartPoint.reset();
    CancelSwipe();
    StopTweens(-1);
    const int from = _currentIndex;
    if (index == from || index < 0 || index >= std::ssize(Toggles)) return;

    Page(index).SetActive(true);
    PlacePages(from, index, 0);
    Toggles[from]->OnPanelClose();
    _currentIndex = index;
    Settle(from, index, 0, true, SlideSeconds);
}

void TabPager::FollowSwipe(bool allowed, Rect area) {
    const Touch& touch = Input::GetTouch();
    if (touch.Began && CanPress && area.Contains(touch.Position)) _touchStartPoint = touch.Position;
    if (!_touchStartPoint) return;

    if (allowed && touch.Down) return Drag(touch.Position - *_touchStartPoint);

    _touchStartPoint.reset();
    if (allowed && touch.Ended && _nextIndex && _lerpValue >= CommitShare) {
        FinishSwipe();
    } else {
        CancelSwipe();
    }
}

void TabPager::Drag(Vec2 travel) {
    // Rightwards pulls in the page on the left, which has the higher index.
    const int step = travel.x > 0 ? 1 : -1;
    int next = _currentIndex + step;
    // A tab without a screen is passed over.
    while (next > 0 && next < std::ssize(Toggles) && !CanOpen(next)) next += step;
    const bool sideways = _nextIndex || std::abs(travel.y) < DeadZone;
    if (!sideways || std::abs(travel.x) <= DeadZone || !CanOpen(next)) return CancelSwipe();

    if (_nextIndex != next) {
        CancelSwipe();
        _springBack.Complete();
        _nextIndex = next;
        CanPress = false;
        SetBlocking(true);
        Page(next).SetActive(true);
        OnPageDragged(Page(_currentIndex));
        OnPageDragged(Page(next));
    }
    _lerpValue = Clamp01(std::abs(travel.x) / Screen::Width);
    PlacePages(_currentIndex, next, _lerpValue);
}

void TabPager::FinishSwipe() {
    const int from = _currentIndex;
    const int to = *std::exchange(_nextIndex, std::nullopt);
    Settle(from, to, _lerpValue, true, (1 - _lerpValue) * SwipeSeconds, [this, from] {
        Toggles[from]->OnPanelClose();
        SetBlocking(false);
    });
}

void TabPager::CancelSwipe() {
    if (!_nextIndex) return;
    const int to = *std::exchange(_nextIndex, std::nullopt);
    _springBack = Settle(_currentIndex, to, _lerpValue, false, _lerpValue * SwipeSeconds,
                         [this] { SetBlocking(false); });
}

void TabPager::SetBlocking(bool blocking) {
    if (RaycastBlocker) RaycastBlocker->SetActive(blocking);
}

void TabPager::ShowBar(bool instant) {
    Node& bar = _bar->GetNode();
    Tweens::Kill(bar);
    bar.SetAnchoredPosition({0, instant ? 0 : -bar.Size().y});
    if (!instant) Tweens::AnchorMoveY(bar, 0, 0.15f).SetEase(AnimationCurves::STANDARD_EASE_IN());
}

void TabPager::HideBar(bool instant) {
    Node& bar = _bar->GetNode();
    Tweens::Kill(bar);
    const Vec2 hidden{0, -bar.Size().y};
    // A second panel over the first must not bring the bar up again only to take it away.
    if (bar.AnchoredPosition() == hidden) return;
    bar.SetAnchoredPosition(hidden);
    if (!instant) Tweens::AnchorMoveY(bar, 0, 0.1f).SetEase(AnimationCurves::STANDARD_EASE_OUT());
}

}  // namespace Pelvar
