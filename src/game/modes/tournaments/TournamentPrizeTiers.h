#pragma once

#include <cstddef>
#include <string>

#include "engine/gui/Widgets.h"
#include "records/Tournaments.h"

namespace Pelvar {

/// A tournament's prize tiers as its record gives them: who wins each, from what score, and each prize with
/// its amount.
class TournamentPrizeTiers final : public Component {
public:
    void Show(const TournamentMetadata& data);

    /// "20k" coins, "7 Days" of VIP time or of an item, or a permanent item.
    static std::string AmountOf(const PrizeItem& prize);
    /// A count of days, or "Permanent" for an item given for good (-1).
    static std::string DaysOf(int days);

private:
    void AddTier(const RewardTier& tier, std::size_t index);
    void AddPrize(Node& items, const PrizeItem& prize);
};

}  // namespace Pelvar
