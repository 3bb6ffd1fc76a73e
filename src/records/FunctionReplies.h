#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/PlayerInventory.h"
#include "records/PlayerMiniProfile.h"
#include "records/ProfileStats.h"

// What the server's functions take and answer with.
namespace Pelvar {

struct EndGameResponse {
    std::shared_ptr<ProfileStats> NewPlayerStats;

    bool IsComplete() const { return NewPlayerStats != nullptr; }
    JSON_FIELDS(NewPlayerStats)
};

struct ClaimRewardResponse {
    int RewardValue = 0;

    JSON_FIELDS(RewardValue)
};

struct CouponItem {
    /// "Coins", "VIP" or an item's id.
    std::string Id;
    int Amount = 0;

    JSON_FIELDS(Id, Amount)
};

struct DailyGiftInfo {
    std::vector<CouponItem> Items;

    JSON_FIELDS(Items)
};

struct CouponInfo {
    JDateTime DateEnd;
    JDateTime DateStart;
    std::vector<CouponItem> Items;

    JSON_FIELDS(DateEnd, DateStart, Items)
};

struct RewardInfo {
    /// "vip" or "coins".
    std::string RewardType;
    int Amount = 0;

    JSON_FIELDS(RewardType, Amount)
};

struct BuyItemResponse {
    std::shared_ptr<ProfileStats> NewPlayerStats;
    InventoryItem NewItem;

    bool IsComplete() const { return NewPlayerStats != nullptr; }
    JSON_FIELDS(NewPlayerStats, NewItem)
};

/// A sale by the app store.
struct PurchaseInfo {
    std::string ProductId;
    std::int64_t TransactionTime = JDateTime::NowTimestamp();
    float Price = 0;
    std::string TransactionId;
    std::string OtherPlayerId;
    /// Stays on the device.
    double LocalizedPrice = 0;
    std::string LocalizedCurrency;

    JSON_FIELDS(ProductId, TransactionTime, Price, TransactionId, OtherPlayerId, LocalizedCurrency)
};

struct IAPurchaseResponse {
    std::shared_ptr<ProfileStats> NewPlayerStats;
    std::shared_ptr<PlayerInventory> NewUserInventory;

    bool IsComplete() const { return NewPlayerStats && NewUserInventory; }
    JSON_FIELDS(NewPlayerStats, NewUserInventory)
};

struct LikePlayerResponse {
    bool Liked = false;

    JSON_FIELDS(Liked)
};

/// What changes often about one player.
struct FriendStates {
    std::string UserId;
    PlayerState State = PlayerState::Offline;
    std::int64_t Coins = 0;
    JDateTime VIPUntil;
    bool Blocked = false;
    /// How the signed-in player stands with this one; absent where the server does not say.
    std::optional<FriendStatusResult> FriendshipStatus;

    JSON_FIELDS(UserId, State, Coins, VIPUntil, Blocked, FriendshipStatus)
};

struct FriendsStates {
    std::vector<FriendStates> Friends;

    JSON_FIELDS(Friends)
};

}  // namespace Pelvar
