#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/JDateTime.h"

namespace Pelvar {

/// A gift from another player that waits to be claimed.
struct GiftInfo {
    /// On the wire as numbers.
    enum class Type { SystemGift = 0, Iap = 1, Item = 2, Vip = 3 };
    /// The account from which the game itself sends gifts.
    static constexpr std::string_view SystemSenderId = "pelvar";

    std::string GiftUid;
    int GiftType = 0;
    std::string GiftItemId;
    std::string SenderId;
    JDateTime TimeReceived;

    JSON_FIELDS(GiftUid, GiftType, GiftItemId, SenderId, TimeReceived)
};

/// A player's balances and statistics. The server changes them; the game follows.
struct ProfileStats {
    int Wins = 0;
    int Games = 0;
    int CurrentWinningStreak = 0;
    int MaxWinningStreak = 0;
    bool IsInGame = false;
    int TotalPucks = 0;
    int MaxPucksPerTurn = 0;
    std::int64_t MaxCoinsCollected = 0;
    std::int64_t AllTimeCoinsCollected = 0;
    std::int64_t AllTimeSpent = 0;
    std::int64_t Coins = 0;
    int PowderUses = 0;
    bool PurchasedFromStore = false;
    int Friends = 0;
    int FriendsLimit = 35;
    int AdsWatched = 0;
    JDateTime LastAdTime;
    int TimesShared = 0;
    JDateTime LastGiftTime;
    /// The day reached in the run of daily gifts.
    int GiftProgress = 0;
    std::vector<GiftInfo> ReceivedGifts;
    JDateTime VIPUntil;
    bool FinishedCreatingAccount = false;
    /// How many are left.
    int DisplayNameChanges = 2;
    std::vector<std::string> BoughtOffers;
    /// The device that holds the account.
    std::string CurrentDeviceId;

    int WinningStreak() const { return IsInGame ? 0 : CurrentWinningStreak; }
    bool IsVIP(JDateTime now = JDateTime::Now()) const { return now < VIPUntil; }
    bool CanWatchAd(JDateTime now = JDateTime::Now()) const {
        return AdsWatched < 2 || now >= LastAdTime.AddHours(3);
    }
    bool CanGetMoreShareRewards() const { return TimesShared < 3; }

    JSON_FIELDS(Wins, Games, CurrentWinningStreak, MaxWinningStreak, IsInGame, TotalPucks, MaxPucksPerTurn,
                MaxCoinsCollected, AllTimeCoinsCollected, AllTimeSpent, Coins, PowderUses, PurchasedFromStore,
                Friends, FriendsLimit, AdsWatched, LastAdTime, TimesShared, LastGiftTime, GiftProgress,
                ReceivedGifts, VIPUntil, FinishedCreatingAccount, DisplayNameChanges, BoughtOffers,
                CurrentDeviceId)
};

}  // namespace Pelvar
