/*
 * Keeps the price and reward of tiers that a new catalogue changed or dropped, to be found again
 * by tier and price. Replace appends them with the time of the change, and Find drops the expired
 * ones from the front before it searches. This needs times that do not go backwards from call to
 * call.
 */
#include "server/store/FormerStakes.h"

#include <algorithm>

namespace server {
namespace {

template <typename Visit>
void ForEachTier(const Catalogue& data, Visit visit) {
    for (const auto* tiers : {&data.Tiers, &data.VIPTiers})
        for (const Pelvar::PVL_Tier& tier : *tiers) visit(tier);
}

}  // namespace

void FormerStakes::Replace(const Catalogue& before, const Catalogue& after, Pelvar::JDateTime now) {
    ForEachTier(before, [&](const Pelvar::PVL_Tier& tier) {
        const Pelvar::PVL_Tier* later = after.FindTier(tier.Id);
        if (later && later->Price == tier.Price && later->Reward == tier.Reward) return;
        _formers.push_back({tier.Id, {tier.Price, tier.Reward}, now});
    });
}

std::optional<FormerStakes::Stake> FormerStakes::Find(const std::string& tierId, int price,
                                                      Pelvar::JDateTime now) {
    // An entry lasts 300,000 ms, and one exactly that old is still found.
    while (!_formers.empty() && now > _formers.front().ReplacedAt.AddMilliseconds(KeepFor))
        _formers.pop_front();
    // The latest first: a price that came back since is the table's present one, asked for elsewhere.
    const auto found = std::find_if(_formers.rbegin(), _formers.rend(), [&](const Former& former) {
        return former.TierId == tierId && former.Terms.Price == price;
    });
    if (found == _formers.rend()) return std::nullopt;
    return found->Terms;
}

}  // namespace server
