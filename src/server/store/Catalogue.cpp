/*
 * Finds tiers by id and checks that the game data obeys the rules that the rest relies on. The
 * check changes nothing and stops at the first broken rule, with an exception that names the
 * offending entry where there is one.
 */
#include "server/store/Catalogue.h"

#include <set>
#include <stdexcept>

#include "records/FindBy.h"
#include "server/net/Form.h"
#include "server/players/Boards.h"

namespace server {
namespace {

using Pelvar::PVL_Tier;
using ItemType = Pelvar::Stats::Type;

constexpr float HighestPrice = 1e9f;

// The problem is worded as a clause without a full stop, since the sentence around it is added
// here. Callers build it even when the rule holds.
void Require(bool holds, const std::string& problem) {
    if (!holds) throw std::invalid_argument("The game data is not usable: " + problem + ".");
}

// The id must be of the kind that its list is for, so an item put into the wrong list is refused
// even if its id is well formed.
void CheckItem(const Pelvar::Item& item, ItemType type) {
    Require(IsId(item.Id) && Pelvar::Stats::TypeOf(item.Id) == type,
            "\"" + item.Id + "\" is not an id of its list's kind");
    Require(item.Price >= 0 && item.Price <= HighestPrice, "the price of " + item.Id + " is out of range");
}

}  // namespace

const PVL_Tier* Catalogue::FindTier(std::string_view id) const {
    // The ordinary tiers are searched first, then the VIP ones; null if neither has the id.
    const PVL_Tier* tier = Pelvar::FindBy(Tiers, &PVL_Tier::Id, id);
    return tier ? tier : Pelvar::FindBy(VIPTiers, &PVL_Tier::Id, id);
}

void Catalogue::Validate() const {
    Require(!Tiers.empty(), "it has no tiers");
    Require(VIPTiers.size() <= Tiers.size(), "it has more VIP tiers than tiers");
    // One set serves both lists, so a VIP tier cannot repeat the id of an ordinary one, which
    // FindTier would then never reach.
    std::set<std::string> tierIds;
    for (const auto* tiers : {&Tiers, &VIPTiers}) {
        for (const PVL_Tier& tier : *tiers) {
            Require(IsId(tier.Id) && tierIds.insert(tier.Id).second,
                    "the tier id \"" + tier.Id + "\" is bad or repeated");
            Require(tier.Price >= 0 && tier.Reward >= 0,
                    "tier " + tier.Id + " has a negative price or reward");
        }
    }
    for (const ItemType type :
         {ItemType::Character, ItemType::Striker, ItemType::Puck, ItemType::Gift, ItemType::Frame,
          ItemType::Bubble, ItemType::FontColor, ItemType::PowderBottle}) {
        for (const Pelvar::Item* item : Items.ItemsOf(type)) CheckItem(*item, type);
    }
    for (const auto& item : Items.FriendsSlots) CheckItem(item, ItemType::FriendsSlot);
    for (const auto& item : Items.ChangeCountry) CheckItem(item, ItemType::ChangeCountry);
    for (const auto& reward : Rewards) {
        // Equal bounds are allowed and leave a single possible value.
        Require(0 <= reward.Minimum && reward.Minimum <= reward.Maximum,
                "reward " + reward.Id + " has bad bounds");
    }
    // Starting with the reserved names means that one insertion catches both an event that takes
    // such a name and two events with the same id.
    std::set<std::string> boards(Boards::Reserved.begin(), Boards::Reserved.end());
    for (const auto& event : Events) {
        // The event's board lies beside the others.
        Require(IsId(event.EventId) && boards.insert(event.EventId).second,
                "\"" + event.EventId + "\" is not an id, or names a board already");
        Require(event.StartDate <= event.EndDate, "event " + event.EventId + " ends before it starts");
        for (const auto& prizes : event.Prizes) {
            // -1 is let through, the amount by which a Prize gives an item for good.
            for (const auto& prize : prizes)
                Require(prize.Amount >= -1, "event " + event.EventId + " has a negative prize");
        }
    }
    // Both ends are allowed, 0 as well as 1.
    Require(ExpiredItemsDiscount >= 0 && ExpiredItemsDiscount <= 1, "ExpiredItemsDiscount is not a fraction");
    Require(StartingCoins >= 0 && StartingPowder >= 0, "a starting balance is negative");
    Require(ReferralsPerDay >= 0, "ReferralsPerDay is negative");
}

}  // namespace server
