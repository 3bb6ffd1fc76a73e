#pragma once

#include <cstdint>

#include "game/foundation/Instancer.h"
#include "game/ui/navigation/TabPager.h"

namespace Pelvar {

class CoinsButton;

/// The earlier navigation bar, whose pages fade as they slide. No scene carries it at present. Its tabs
/// change by swiping or from code, not by a tap.
class NavBar : public Instancer<NavBar>, public TabPager {
public:
    /// How much of the coins button shows.
    enum class CoinButtonState { None, Icon, TextAndIcon };

    NavBar();

    std::int64_t PreviousCoins = 0;
    /// Raised when `UseBack` has been set.
    Event<> OnUseBackChanged;

    void SetCurrentIndex(int index) { SlideTo(index); }
    bool UseBack() const { return _useBack; }
    void SetUseBack(bool useBack);
    void UpdateCoins(std::int64_t newValue, bool instant);
    void Show(CoinButtonState coinButtonState, bool instant);
    void Hide(CoinButtonState coinButtonState, bool instant);

    void Awake() override;
    void Update() override;

private:
    void OnPageDragged(Node& page) override;
    void OnPageSettling(Node& page, bool intoView, float seconds) override;

    Element<CoinsButton> _coinsButton{this, "CoinsButton"};
    Element<Image> _menuButtonIcon{this, "/MenuButtonIcon", Presence::Optional};
    Element<Image> _backButtonIcon{this, "/BackButtonIcon", Presence::Optional};
    bool _useBack = false;
};

}  // namespace Pelvar
