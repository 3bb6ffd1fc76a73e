/*
 * Handles the prizes of an event in two ways: DescribePrizes puts them into one translated line,
 * and GrantEventPrizes turns them into rewards for display and adds items to the local inventory.
 * Both sort each prize by its id, with coins and VIP tested first and anything else looked up as
 * an item.
 */
#include "game/modes/leaderboards/EventPrizes.h"

#include "base/Format.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/Extensions.h"
#include "game/foundation/GameStatics.h"
#include "game/ui/rewards/GenericRewardBox.h"
#include "game/ui/text/Translation.h"
#include "protocol/Items.h"

namespace Pelvar {
namespace {

using RewardType = GenericRewardBox::GenericRewardType;

// The kind becomes part of the translation key, and an id of no known type falls back to "Item". A
// negative amount means for good: a striker with -1 uses "Event-Prize-Striker-Forever", while one
// with 7 fills 7 into "Event-Prize-Striker".
std::string DescribeItem(const CouponItem& prize) {
    const std::optional<Stats::Type> type = Stats::TypeOf(prize.Id);
    const std::string kind = type == Stats::Type::Striker ? "Striker"
                             : type == Stats::Type::Puck  ? "Pucks"
                                                          : "Item";
    if (prize.Amount < 0) return Translation::GetRaw("Event-Prize-" + kind + "-Forever");
    return base::Format(Translation::GetRaw("Event-Prize-" + kind), prize.Amount);
}

}  // namespace

std::string DescribePrizes(const std::vector<CouponItem>& prizes) {
    std::string line;
    for (const CouponItem& prize : prizes) {
        // The separator goes in front of a prize once the line has text, so none leads or trails.
        if (!line.empty()) line += Translation::GetRaw("Event-Prize-Separator");
        if (prize.Id == protocol::items::Coins) {
            line +=
                base::Format(Translation::GetRaw("Event-Prize-Coins"), Extensions::ToKFormat(prize.Amount));
        } else if (prize.Id == protocol::items::Vip) {
            line += base::Format(Translation::GetRaw("Event-Prize-Vip"), prize.Amount);
        } else {
            line += DescribeItem(prize);
        }
    }
    return line;
}

std::vector<PVL_ItemPrefab::Reward> GrantEventPrizes(const std::vector<CouponItem>& prizes) {
    std::vector<PVL_ItemPrefab::Reward> rewards;
    for (const CouponItem& prize : prizes) {
        if (prize.Id == protocol::items::Coins) {
            // Coins and VIP are only listed for display; no balance is changed here.
            rewards.push_back({.Amount = prize.Amount, .RewardType = static_cast<int>(RewardType::Coins)});
        } else if (prize.Id == protocol::items::Vip) {
            rewards.push_back({.Amount = prize.Amount, .RewardType = static_cast<int>(RewardType::VIP)});
        } else if (const std::optional<Stats::Type> type = Stats::TypeOf(prize.Id)) {
            // Without a loaded inventory the item is not added, but its reward is still listed.
            if (PelvarPlayer::Inventory) PelvarPlayer::Inventory->AddItem(prize.Id, prize.Amount);
            rewards.push_back({.Amount = prize.Amount,
                               .RewardType = static_cast<int>(RewardType::Item),
                               .ItemStats = GameStatics::AllData().FindStatsObjectWithId(prize.Id, *type),
                               .StatsType = *type});
        }
    }
    return rewards;
}

}  // namespace Pelvar
