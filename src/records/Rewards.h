#pragma once

#include <string>
#include <vector>

#include "base/Json.h"

namespace Pelvar {

struct RewardData {
    std::string Id;
    bool Percentage = false;
    int Minimum = 0;
    int Maximum = 0;

    JSON_FIELDS(Id, Percentage, Minimum, Maximum)
};

struct ItemGiftsData {
    /// Which look the reward box has.
    int BoxIndex = 0;

    JSON_FIELDS(BoxIndex)
};

/// The reward boxes of each occasion.
struct RewardItemsData {
    std::vector<ItemGiftsData> DailyGift;
    std::vector<ItemGiftsData> WatchAd;
    std::vector<ItemGiftsData> ShareGame;
    std::vector<ItemGiftsData> DoubleCoins;
    std::vector<ItemGiftsData> MinimizeLosses;

    JSON_FIELDS(DailyGift, WatchAd, ShareGame, DoubleCoins, MinimizeLosses)
};

/// Gifts of coins between players.
struct GiftData {
    /// What a gift adds to the sender's friendship score with a friend who receives it.
    static constexpr int CoinGiftScore = 3;
    static constexpr int PackGiftScore = 5;

    int GiftAmount = 0;
    int DailyLimit = 0;

    JSON_FIELDS(GiftAmount, DailyLimit)
};

struct LeaderboardRewardBundle {
    std::string Id;
    std::vector<std::string> BundleItemsId;
    /// In days.
    int Duration = 7;

    JSON_FIELDS(Id, BundleItemsId, Duration)
};

}  // namespace Pelvar
