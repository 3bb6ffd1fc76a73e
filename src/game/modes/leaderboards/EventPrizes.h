#pragma once

#include <string>
#include <vector>

#include "game/ui/rewards/PVL_ItemPrefab.h"
#include "records/FunctionReplies.h"

namespace Pelvar {

/// One place's prizes in a line of the interface language, such as "5K coins, a striker for 7 days".
std::string DescribePrizes(const std::vector<CouponItem>& prizes);

/// The rewards to show for prizes that the server has granted. Items go into this device's inventory too; an
/// item of no known kind is skipped.
std::vector<PVL_ItemPrefab::Reward> GrantEventPrizes(const std::vector<CouponItem>& prizes);

}  // namespace Pelvar
