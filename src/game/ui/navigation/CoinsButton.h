#pragma once

#include "game/ui/navigation/NavBar.h"

namespace Pelvar {

/// The coin count of the earlier `NavBar`. Its coin takes turns with a plus sign; a tap does nothing.
class CoinsButton : public Component {
public:
    Element<Label> CoinCount{this, "CoinCount"};

    void Show(NavBar::CoinButtonState coinButtonState, bool instant, bool disableButton);
    void Hide(NavBar::CoinButtonState coinButtonState, bool instant);
    void UpdateCoinsValue(bool instant);

    /// Reads `widthLimits`: the width with the icon alone, and with the text too.
    void Configure(const Attributes& attributes) override;
    void Start() override;

private:
    Step FlipIcons();
    void SetWidth(float width, bool instant);

    Element<Button> _button{this, "."};
    Element<Image> _coin{this, "Coin"};
    Element<Image> _plus{this, "Plus"};
    Vec2 _widthLimits;
    bool _init = false;
};

}  // namespace Pelvar
