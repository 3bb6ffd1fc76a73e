#include "records/GameData.h"

#include "base/Utf8.h"
#include "records/FindBy.h"

namespace Pelvar {

const PurchaseBase* GameData::FindIAPWithId(std::string_view productId) const {
    if (const auto* pack = FindBy(InAppPurchases, &PurchaseBase::ProductId, productId)) return pack;
    return FindBy(VIPPurchases, &PurchaseBase::ProductId, productId);
}

const Offer* GameData::FindOfferWithId(std::string_view productId) const {
    return FindBy(Offers, &Offer::ProductId, productId);
}

const RewardData* GameData::FindRewardWithId(std::string_view id) const {
    return FindBy(Rewards, &RewardData::Id, id);
}

bool GameData::IsNameReserved(std::string_view name) const {
    // Also as it looks: with other cases, widths and scripts, or with invisible characters put in.
    const std::string key = base::LookAlikeKey(name);
    return name.empty() || std::ranges::any_of(ReservedPlayerNames, [&](const std::string& reserved) {
               return reserved == name || base::LookAlikeKey(reserved) == key;
           });
}

bool GameData::IsPrevUser(std::string_view userId) const {
    return std::ranges::count(PrevUsers, userId) > 0;
}

std::string GameData::ShownName(std::string_view userId, const std::string& displayName) const {
    return IsPrevUser(userId) ? "Admin" : displayName;
}

int GameData::DiscountedRenewalPrice(int pricesSum) const {
    return static_cast<int>((1 - ExpiredItemsDiscount) * static_cast<float>(pricesSum));
}

}  // namespace Pelvar
