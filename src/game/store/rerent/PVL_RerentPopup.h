#pragma once

#include <vector>

#include "engine/gui/ScrollView.h"
#include "engine/gui/Widgets.h"
#include "game/foundation/Callbacks.h"
#include "game/ui/layers/PVL_LevelThreePanel.h"

namespace Pelvar {

class PVL_ExpiredItemElement;

/// Offers the player's ended rentals again, one card each, and all of them together at the game data's
/// discount. The home screen opens it when the inventory reports ended rentals.
class PVL_RerentPopup final : public PVL_LevelThreePanel {
public:
    Element<Node> RenewAll{this, "RerentAll"};
    Element<Button> RenewAllButton{this, "RerentAllButton"};
    Element<Label> RenewAllPrice{this, "RerentAllPrice"};
    Element<Node> DiscountObject{this, "RerentDiscount"};
    Element<Label> DiscountValue{this, "RerentDiscountValue"};
    Element<Button> NextButton{this, "RerentNext"};
    Element<Button> PrevButton{this, "RerentPrevious"};
    Element<ScrollView> Scroll{this, "RerentScroll"};
    Element<Node> Content{this, "RerentCards"};

    /// `callback` runs when the back key or the dimmer closes it.
    void Show(VoidCallback callback = {});
    /// Forgets the ended rentals, so that the popup is not offered again for them, and closes.
    void Hide(VoidCallback callback = {});
    void RerentAll();
    void SwitchItems(int nextIndex);
    void Snap();

    /// A card is renewed, or counted in.
    void Count(const PVL_ExpiredItemElement& card, bool remaining);

    void Awake() override;
    void OnDisable() override;

private:
    void Init();
    void RefreshSums();
    void ShowPlace();
    void MoveTo(int index);
    int CardCount() const { return static_cast<int>(_cards.size()); }
    float PositionOf(int index) const;

    std::vector<Ref<PVL_ExpiredItemElement>> _cards;
    std::vector<Ref<PVL_ExpiredItemElement>> RemainingItems;
    int _pricesSum = 0;
    int currentIndex = 0;
};

}  // namespace Pelvar
