#pragma once

#include <cstdint>

#include "game/foundation/Instancer.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "game/ui/navigation/TabPager.h"
#include "game/ui/navigation/TopBar.h"

namespace Pelvar {

/// The home scene's navigation bar. It owns the five tabs (see `TabPager` for `Toggles`, `CurrentIndex`,
/// `EnableSwipeNav` and `RaycastBlocker`) and the top bar.
class PVL_NavBar : public Instancer<PVL_NavBar>, public TabPager {
public:
    static constexpr int ProfileTab = 0;
    static constexpr int StoreTab = 1;
    static constexpr int LeaderboardsTab = 2;
    static constexpr int FriendsTab = 3;
    static constexpr int HomeTab = 4;

    PVL_NavBar();

    Element<Pelvar::TopBar> TopBar{this, "TopBar"};
    /// Raised when `UseBack` has been set.
    Event<> OnUseBackChanged;

    /// Sets `EnableSwipeNav`, if the scene has a bar.
    static void AllowSwiping(bool allowed);
    /// Lets no tap reach the tabs while something is under way, if the scene has a bar.
    static void BlockTaps(bool blocked);

    /// Slides to that tab. A tap goes through `OptionsToggle::OnClick`, which also checks `CanPress`.
    void SetCurrentIndex(int index);

    /// Whether the top bar is in back mode.
    bool UseBack() const { return _useBack; }
    void SetUseBack(bool useBack);

    /// Shows that balance in the top bar, counting up to it unless `instant`.
    void UpdateCoins(std::int64_t newValue, bool instant);
    /// Shows the signed-in player's present picture and frame.
    void UpdateAvatar();

    void Show(bool instant) { ShowBar(instant); }
    void Hide(bool instant) { HideBar(instant); }

    /// Reads `swipe`, the first value of `EnableSwipeNav`.
    void Configure(const Attributes& attributes) override;
    void Awake() override;
    void Update() override;

private:
    void OnPagesMoved(float position) override;
    void CountStoreVisit();

    Element<PVL_PlayerPicture> _toggleOffPlayerPicture{this, "Off/NavPicture"};
    Element<PVL_PlayerPicture> _toggleOnPlayerPicture{this, "On/NavPicture"};
    Element<Node> _patternImage{this, "/TabPattern", Presence::Optional};
    std::int64_t _previousCoins = 0;
    bool _useBack = false;
};

}  // namespace Pelvar
