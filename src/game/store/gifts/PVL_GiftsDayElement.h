#pragma once

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// One day of the daily gifts' strip. Its layout is "store/gift-day".
class PVL_GiftsDayElement final : public Component {
public:
    /// A day already claimed in this run of days.
    void SetClaimed(bool claimed, Color starColor);
    /// Marks the first day of a new look of the box.
    void SetStarShown(bool shown) { Star->SetActive(shown); }
    bool IsClaimed() const { return Toggle->IsOn(); }

private:
    Element<engine::Toggle> Toggle{this, "."};
    Element<Image> Star{this, "DayStar"};
};

}  // namespace Pelvar
