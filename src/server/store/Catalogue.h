#pragma once

#include <string>
#include <vector>

#include "base/Json.h"
#include "protocol/Items.h"
#include "records/GameData.h"

namespace server {

/// Something given to a player: coins, days of VIP, or days of an item (-1 for good).
struct Prize {
    static constexpr std::string_view Coins = protocol::items::Coins;
    static constexpr std::string_view Vip = protocol::items::Vip;

    std::string Id;
    int Amount = 0;

    JSON_FIELDS(Id, Amount)
};

/// The game data, with the keys that only the server reads.
struct Catalogue : Pelvar::GameData {
    struct Gift {
        std::string Id;
        std::vector<Prize> Items;

        JSON_FIELDS(Id, Items)
    };

    /// What a new player starts with, beside the default items.
    int StartingCoins = 0;
    int StartingPowder = 0;
    /// One for each day of the run.
    std::vector<Gift> DailyGifts;
    /// By reward id; each player may claim each once.
    std::vector<Gift> OneTimeGifts;
    /// For a player who names the friend who invited them.
    int ReferralVipDays = 0;
    /// How often in a UTC day one player can be named as the friend who invited another.
    int ReferralsPerDay = 5;

    const Pelvar::PVL_Tier* FindTier(std::string_view id) const;
    /// Throws `std::invalid_argument` for data that the game cannot run on.
    void Validate() const;

    JSON_FIELDS_AFTER(Pelvar::GameData, StartingCoins, StartingPowder, DailyGifts, OneTimeGifts,
                      ReferralVipDays, ReferralsPerDay)
};

}  // namespace server
