#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/Events.h"
#include "records/ItemData.h"
#include "records/PVL_Tier.h"
#include "records/Purchases.h"
#include "records/RemoteConfig.h"
#include "records/Rewards.h"

namespace Pelvar {

/// Tells a device whether its cached game data is still current.
struct GameDataState {
    std::int64_t Timestamp = 0;
    bool UseCache = true;
    /// On a new timestamp, devices also forget the leaderboards and profiles that they have cached.
    bool ResetCache = false;

    JSON_FIELDS(Timestamp, UseCache, ResetCache)
};

struct PopupMessages {
    std::vector<std::string> Messages;

    JSON_FIELDS(Messages)
};

/// The operators' document: stake tables, catalogue, packs, rewards and switches.
struct GameData {
    static constexpr bool CanShowAppleReviewItems = false;

    GameDataState State;
    int ChatMessagesLimit = 0;
    std::vector<PVL_Tier> Tiers;
    std::vector<PVL_Tier> VIPTiers;
    /// The fraction taken off when all expired rentals are renewed together.
    float ExpiredItemsDiscount = 0;
    ItemData Items;
    std::vector<InAppPurchase> InAppPurchases;
    std::vector<VIPPurchase> VIPPurchases;
    std::vector<Offer> Offers;
    std::vector<RewardData> Rewards;
    std::vector<Pelvar::PopupMessages> PopupMessages;
    Pelvar::RemoteConfig RemoteConfig;
    std::vector<std::string> ReservedPlayerNames;
    RewardItemsData RewardsItems;
    Pelvar::GiftData GiftData;
    /// The ids of the players who are shown as administrators.
    std::vector<std::string> PrevUsers;
    std::vector<std::string> EventList;
    std::vector<LeaderboardRewardBundle> LeaderboardRewardBundles;
    std::vector<Pelvar::Events> Events;
    std::string AppleSignInMinVer;

    /// A coin pack, or else a VIP pack.
    const PurchaseBase* FindIAPWithId(std::string_view productId) const;
    const Offer* FindOfferWithId(std::string_view productId) const;
    const RewardData* FindRewardWithId(std::string_view id) const;
    /// Compares names as they look (`base::LookAlikeKey`), so that no other script or invisible mark gets one
    /// past the list.
    bool IsNameReserved(std::string_view name) const;
    /// What renewing expired rentals together costs, given the sum of their prices.
    int DiscountedRenewalPrice(int pricesSum) const;
    bool IsPrevUser(std::string_view userId) const;
    /// The name that others are shown for a player of that name: "Admin" for each of `PrevUsers`.
    std::string ShownName(std::string_view userId, const std::string& displayName) const;

    JSON_FIELDS(State, ChatMessagesLimit, Tiers, VIPTiers, ExpiredItemsDiscount, Items, InAppPurchases,
                VIPPurchases, Offers, Rewards, PopupMessages, RemoteConfig, ReservedPlayerNames, RewardsItems,
                GiftData, PrevUsers, EventList, LeaderboardRewardBundles, Events, AppleSignInMinVer)
};

}  // namespace Pelvar
