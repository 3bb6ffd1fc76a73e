#pragma once

#include "engine/gui/Widgets.h"
#include "engine/tween/Tween.h"
#include "game/foundation/Prelude.h"
#include "game/ui/back/BackLock.h"
#include "records/ItemData.h"

namespace Pelvar {

/// A grid of flags in which the player buys a change of country.
class ChangeCountryPopup final : public Component {
public:
    /// In lower case.
    std::string SelectedCountry;

    /// `successCallback` runs when the server has made the change.
    void Show(Action successCallback);
    /// For the back handler.
    void Hide();
    void Buy(const Item& item, Action successCallback);

    void Awake() override;

private:
    void OnCountryChanged(const std::string& countryCode);
    void AddCell(const std::string& code);
    Step FillList();
    void SelectOwnCountry();
    void Purchase(const Item& item, Action successCallback);
    Tween Animate(float alpha, float y);

    Element<Button> BackButton{this, "CountryBackdrop"};
    Element<CanvasGroup> _fade{this, "."};
    Element<Node> Holder{this, "CountryHolder"};
    Element<ScrollView> Scroll{this, "Countries"};
    Element<ToggleGroup> _flags{this, "CountryGrid"};
    Element<Label> Price{this, "CountryPrice"};
    Element<Button> AcceptButton{this, "CountryAccept"};
    Element<Button> CancelButton{this, "CountryCancel"};
    std::size_t _cellCount = 0;
    BackLock _slideLock;
};

}  // namespace Pelvar
