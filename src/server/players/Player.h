#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "records/PlayerInventory.h"
#include "records/ProfileData.h"
#include "records/ProfileStats.h"
#include "server/players/PlayerPaths.h"
#include "server/store/Store.h"

namespace server {

/// One player's balances and belongings, for the length of a transaction. Changes are stored by `Save`, so a
/// transaction must not hold two for the same player.
class Player {
public:
    static bool Exists(Store& store, const std::string& userId);
    /// Refuses a user without a profile.
    Player(Store& store, std::string userId);
    /// Of a user whose profile has been seen in the same transaction.
    enum KnownToExist { Known };
    Player(Store& store, std::string userId, KnownToExist);

    const std::string Id;
    const PlayerPaths Paths;
    /// `Coins` changes only through `Credit` and `Spend`, which keep the ledger.
    Pelvar::ProfileStats Stats;

    bool IsVip() const { return Stats.IsVIP(_store.Now()); }
    void AddVipDays(int days);

    /// For coins that were bought or given at the start.
    void Credit(std::int64_t amount, std::string_view reason);
    /// For coins that count as collected.
    void Award(std::int64_t amount, std::string_view reason);
    /// Refuses with `statusIfShort` when the balance is lower.
    void Spend(std::int64_t amount, std::string_view reason, int statusIfShort);

    /// With the rentals that have ended moved to `ExpiredItems`.
    Pelvar::PlayerInventory& Inventory();
    /// The inventory as the game is told it: each ended rental is listed once, so that the game offers its
    /// renewal once, while `Inventory` keeps it renewable until it is rented again.
    Pelvar::PlayerInventory ReportedInventory();
    void AddItem(const std::string& itemId, int days);
    /// Rentals given together run from one moment.
    void AddItem(const std::string& itemId, int days, JDateTime from);
    void AddDefaultItems();
    void Grant(const std::vector<Prize>& prizes, std::string_view reason);
    /// True only the first time for each claim.
    bool ClaimOnce(const std::string& claim);
    /// Makes the claim new again.
    void ForgetClaim(const std::string& claim);

    Pelvar::MiniProfile Profile() const;
    void SetProfileField(std::string_view key, const auto& value) {
        _store.Tree.Write(Paths.MiniProfile / key, value);
        _mustPublish = true;
    }
    bool HasBlocked(const std::string& userId) const;
    /// Whether either of the two has blocked the other, which stops all that one would do for the other.
    bool IsBlockedEitherWay(const Player& other) const {
        return HasBlocked(other.Id) || other.HasBlocked(Id);
    }

    /// Pushes the text table's row `textKey` in the player's language, with `name` for its {0}.
    void Notify(std::string_view textKey, std::string_view name, std::map<std::string, std::string> data);

    void Save();
    /// Refreshes the copies that others read: the `UniqueIds` entry, the board rows and the live list.
    void Publish();

private:
    void Book(std::int64_t amount, std::string_view reason);

    Store& _store;
    /// As they were read or last saved, so that only what changed is written. The inventory is read when
    /// first wanted.
    base::JsonValue _savedStats;
    std::string _savedInventory;
    std::optional<Pelvar::PlayerInventory> _inventory;
    bool _mustPublish = false;
};

}  // namespace server
