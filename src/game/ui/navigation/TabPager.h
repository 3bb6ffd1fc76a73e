#pragma once

#include <optional>

#include "engine/gui/Widgets.h"
#include "engine/tween/Tween.h"
#include "game/ui/navigation/OptionsToggle.h"

namespace Pelvar {

/// What the navigation bars share: the current tab, sliding and swiping between the tabs' pages, and moving
/// the bar off the screen. A page with a higher index lies to the left, in every language.
class TabPager {
public:
    /// In index order.
    Elements<OptionsToggle> Toggles;
    /// Swallows touches while it is on.
    Element<Node> RaycastBlocker;
    /// Switched off by whatever covers the tabs.
    bool EnableSwipeNav = false;
    /// False while pages are moving.
    bool CanPress = true;

    int CurrentIndex() const { return _currentIndex; }
    void UpdateToggles();
    /// Stops one page, or all for a negative index.
    void StopTweens(int index);

protected:
    static constexpr float SlideSeconds = 0.3f;

    TabPager(Component* bar, int startIndex);
    ~TabPager() = default;

    void InitTabs();
    /// Slides from the current page to that one, which becomes current at once.
    void SlideTo(int index);
    /// Call in every frame. A swipe starts inside `area`, and slides back when it is no longer `allowed`.
    void FollowSwipe(bool allowed, Rect area);
    void ShowBar(bool instant);
    void HideBar(bool instant);

    /// The view is at `position`, which lies between two indices while the pages move.
    virtual void OnPagesMoved(float /*position*/) {}
    /// The page is being dragged, or moves into or out of view for that long.
    virtual void OnPageDragged(Node& /*page*/) {}
    virtual void OnPageSettling(Node& /*page*/, bool /*intoView*/, float /*seconds*/) {}

private:
    bool CanOpen(int index) const;
    Node& Page(int index) const;
    void PlacePages(int from, int to, float progress);
    /// Moves on from `progress` of the way between two pages until only `to` or, unless `arrive`, only `from`
    /// is in view, which is then the current tab.
    Tween Settle(int from, int to, float progress, bool arrive, float seconds, Action done = {});
    void Drag(Vec2 travel);
    void FinishSwipe();
    void CancelSwipe();
    void SetBlocking(bool blocking);

    Component* _bar;
    int _currentIndex;
    Tween _springBack;
    std::optional<Vec2> _touchStartPoint;
    /// The tab that the finger is pulling in.
    std::optional<int> _nextIndex;
    /// The share of the screen's width swiped.
    float _lerpValue = 0;
};

}  // namespace Pelvar
