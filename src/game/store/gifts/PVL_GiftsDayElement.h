#pragma once

#include <string>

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
    /// Counted from 1, so that the strip reads as the days of a run.
    void SetDay(int number) { Number->SetText(std::to_string(number)); }
    bool IsClaimed() const { return Toggle->IsOn(); }

private:
    Element<engine::Toggle> Toggle{this, "."};
    Element<Image> Star{this, "DayStar"};
    Element<Label> Number{this, "DayNumber"};
};

}  // namespace Pelvar
