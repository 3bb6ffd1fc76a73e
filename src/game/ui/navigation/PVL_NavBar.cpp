/*
 * Runs the home scene's tabs on the shared pager and keeps the top bar, the player's pictures and
 * the background pattern in step with them. Update decides in every frame whether a swipe may move
 * the pages. A tap arrives at SetCurrentIndex through its toggle, whereas a swipe is finished
 * inside the pager and does not pass through there.
 */
#include "game/ui/navigation/PVL_NavBar.h"

#include "engine/core/Screen.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/HappyEvents.h"
#include "game/foundation/LocalPlayer.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/layers/PVL_LevelTwoParent.h"
#include "game/ui/popups/GenericPopUp.h"

namespace Pelvar {
namespace {

/// Above it lie the tabs' own carousels, below it the bar.
constexpr Rect SwipeArea{{0, 60}, {Screen::Width, Screen::Height - 240}};

}  // namespace

REGISTER_COMPONENT(PVL_NavBar);

// Home has the highest index, so its page is the leftmost and the others lie to its right.
PVL_NavBar::PVL_NavBar() : TabPager(this, HomeTab) {}

void PVL_NavBar::Configure(const Attributes& attributes) {
    EnableSwipeNav = attributes.Flag("swipe");
}

void PVL_NavBar::Awake() {
    InitTabs();
    BackManager::Instance().Init();
    TopBar->ShowBackMode(_useBack);
    // Until this runs, half a second later, the top bar's buttons lack the handlers that Init
    // sets.
    Invoke(0.5f, [this] { TopBar->Init(); });
    UpdateAvatar();
}

void PVL_NavBar::Update() {
    const bool covered = PVL_LevelTwoParent::CoversScreen() || PVL_LevelThreeParent::CoversScreen() ||
                         GenericPopUp::CanDisableCanvasBlocker() > 0;
    // Tested again during a drag: if something covers the screen midway, the pages slide back.
    FollowSwipe(EnableSwipeNav && !_useBack && !covered, SwipeArea);
}

void PVL_NavBar::AllowSwiping(bool allowed) {
    if (Instance()) Instance()->EnableSwipeNav = allowed;
}

void PVL_NavBar::BlockTaps(bool blocked) {
    if (const auto bar = Instance(); bar && bar->RaycastBlocker) bar->RaycastBlocker->SetActive(blocked);
}

void PVL_NavBar::SetCurrentIndex(int index) {
    // Must come before UpdateCoins: the new tab becomes current at once, and UpdateCoins chooses
    // the number format by the current tab.
    SlideTo(index);
    if (index == StoreTab) CountStoreVisit();
    UpdateCoins(LocalPlayer::Get().Stats().Coins, true);
}

void PVL_NavBar::CountStoreVisit() {
    CountHappyEvent();
}

void PVL_NavBar::SetUseBack(bool useBack) {
    _useBack = useBack;
    OnUseBackChanged();
    TopBar->ShowBackMode(useBack);
}

void PVL_NavBar::UpdateCoins(std::int64_t newValue, bool instant) {
    // The store tab shows the balance through a different formatter from the other tabs.
    const auto update =
        CurrentIndex() == StoreTab ? FeedbackManager::UpdateFullNumbers : FeedbackManager::UpdateNumbers;
    update(std::exchange(_previousCoins, newValue), newValue, *TopBar->CoinsCount, instant);
}

void PVL_NavBar::UpdateAvatar() {
    const MiniProfile& profile = LocalPlayer::Get().Profile();
    // The tab has one picture for its selected look and one for its unselected look, and both must
    // match.
    for (PVL_PlayerPicture* picture : {_toggleOffPlayerPicture.Get(), _toggleOnPlayerPicture.Get()}) {
        picture->SetPlayerPicture(profile.AvatarUrl, profile.UserId, LocalPlayer::Get().Stats().IsVIP());
    }
}

void PVL_NavBar::OnPagesMoved(float position) {
    if (!_patternImage) return;
    // It drifts with the pages: rightwards towards a higher tab, where the last shows its left end. A
    // mirrored pattern counts its x from the right.
    const float overhang = _patternImage->Size().x - Screen::Width;
    // At position 1 this is 3/4, or 1/4 when mirrored. With an overhang of 400, x becomes -300
    // from the left or -100 from the right, which is the same place.
    const float share = _patternImage->IsMirrored() ? position / HomeTab : (HomeTab - position) / HomeTab;
    _patternImage->SetAnchoredPosition({-share * overhang, 0});
}

}  // namespace Pelvar
