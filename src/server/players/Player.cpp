/*
 * Loads a player's stats at construction, lets callers change them in memory, and writes them back
 * in `Save`. Ledger rows and claims go to the database at once, so whoever moves coins must also
 * call `Save` in the same transaction, or the ledger and the balance part ways. The inventory is
 * read on first use, and written only if its text has changed. A change of VIP time also marks the
 * player for `Publish`, which renews the copies that the boards, the live list and the public
 * profile hold.
 */
#include "server/players/Player.h"

#include <stdexcept>

#include "base/Files.h"
#include "base/Format.h"
#include "base/TextTable.h"

#include "protocol/tree/Nodes.h"
#include "protocol/tree/Player.h"
#include "server/players/Boards.h"
#include "server/players/LivePlayers.h"
#include "server/players/Views.h"

namespace server {

namespace db = protocol::tree;

bool Player::Exists(Store& store, const std::string& userId) {
    return store.Sql.Query("SELECT 1 FROM players WHERE user = :user", {{":user", userId}}).Step();
}

namespace {

void RequirePlayer(bool exists) {
    if (!exists) throw Refusal(status::NotFound, "There is no such player.");
}

// Lets the public constructor check for the player while it passes the id on, before anything is
// loaded. The constructor that takes `KnownToExist` skips this query.
std::string WithProfile(Store& store, std::string userId) {
    RequirePlayer(Player::Exists(store, userId));
    return userId;
}

}  // namespace

Player::Player(Store& store, std::string userId)
    : Player(store, WithProfile(store, std::move(userId)), Known) {}

Player::Player(Store& store, std::string userId, KnownToExist)
    : Id(std::move(userId)), Paths(Id), _store(store) {
    // Kept as it was read, because `Save` gives the tree both the old and the new state. Stats
    // that do not parse become default ones.
    _savedStats = store.Tree.Get(Paths.Stats);
    Stats = base::FromJsonValue<Pelvar::ProfileStats>(*_savedStats).value_or(Pelvar::ProfileStats{});
}

void Player::AddVipDays(int days) {
    // Counts from the later of now and the present end: 7 days added to 3 that remain give 10 from
    // now, while a VIP time that ended last month gives 7 from now.
    Stats.VIPUntil = std::max(Stats.VIPUntil, _store.Now()).AddDays(days);
    _mustPublish = true;
}

void Player::Credit(std::int64_t amount, std::string_view reason) {
    if (amount < 0) throw std::logic_error("A credit is negative.");
    // Booked first, so that the maximum takes in the new balance.
    Book(amount, reason);
    Stats.MaxCoinsCollected = std::max(Stats.MaxCoinsCollected, Stats.Coins);
}

// For coins that are won: these also count towards the all-time total, by which a board ranks
// players. `Credit` alone leaves that total as it is.
void Player::Award(std::int64_t amount, std::string_view reason) {
    Credit(amount, reason);
    Stats.AllTimeCoinsCollected += amount;
}

void Player::Spend(std::int64_t amount, std::string_view reason, int statusIfShort) {
    if (amount < 0) throw std::logic_error("A price is negative.");
    // Tested before anything changes, so a refusal leaves balance and ledger as they were. A price
    // equal to the balance is accepted.
    if (Stats.Coins < amount) throw Refusal(statusIfShort, "Not enough coins.");
    Book(-amount, reason);
    Stats.AllTimeSpent += amount;
}

// The one place here that changes the balance, so that each change has its ledger row; spending
// arrives as a negative amount. Zero changes nothing and leaves no row.
void Player::Book(std::int64_t amount, std::string_view reason) {
    if (amount == 0) return;
    Stats.Coins += amount;
    _store.Sql.Execute(
        "INSERT INTO ledger (user, time, amount, reason) VALUES (:user, :time, :amount, :reason)",
        {{":user", Id}, {":time", _store.Now().value}, {":amount", amount}, {":reason", reason}});
}

Pelvar::PlayerInventory& Player::Inventory() {
    if (_inventory) return *_inventory;
    // Read only when wanted, as a view of the player needs none of it.
    auto inventory =
        _store.Sql.QueryText("SELECT inventory FROM players WHERE user = :user", {{":user", Id}});
    RequirePlayer(inventory.has_value());
    // The text is kept from before ended rentals are removed, so their removal counts as a change
    // that `Save` writes.
    _savedInventory = std::move(*inventory);
    // Unlike the stats, an inventory that does not parse throws, or `Save` could write an empty
    // one over it.
    _inventory = base::FromJson<Pelvar::PlayerInventory>(_savedInventory).value();
    _inventory->RemoveEnded(_store.Now());
    return *_inventory;
}

namespace {

// Reporting and forgetting an expiry must use the same text, so both take it from here.
std::string ExpiryClaim(const std::string& itemId) {
    return "ReportedExpiry " + itemId;
}

}  // namespace

Pelvar::PlayerInventory Player::ReportedInventory() {
    // Works on a copy, so the stored list of expired items stays whole. Each call claims what it
    // reports: an item shows as expired in the first answer and is left out of the next, until it
    // is added again.
    Pelvar::PlayerInventory reported = Inventory();
    std::erase_if(reported.ExpiredItems,
                  [this](const std::string& id) { return !ClaimOnce(ExpiryClaim(id)); });
    return reported;
}

void Player::AddItem(const std::string& itemId, int days) {
    AddItem(itemId, days, _store.Now());
}

void Player::AddItem(const std::string& itemId, int days, JDateTime from) {
    Inventory().AddItem(itemId, days, from);
    if (std::erase(Inventory().ExpiredItems, itemId) != 0) {
        // When this rental ends in turn, it is news again.
        ForgetClaim(ExpiryClaim(itemId));
    }
}

void Player::AddDefaultItems() {
    const Pelvar::ItemData& items = _store.GameData().Items;
    for (const std::string& id : Inventory().MissingDefaults(items))
        AddItem(id, Pelvar::Item::PermanentDuration);
    // The game never asks for missing gifts, but it offers only those that the player owns.
    for (const Pelvar::Item& gift : items.Gifts) {
        if (gift.IsDefault) AddItem(gift.Id, Pelvar::Item::PermanentDuration);
    }
}

void Player::Grant(const std::vector<Prize>& prizes, std::string_view reason) {
    // One time for the whole list, so that items with equal days end together.
    const JDateTime now = _store.Now();
    for (const Prize& prize : prizes) {
        if (prize.Id == Prize::Coins) {
            Award(prize.Amount, reason);
        } else if (prize.Id == Prize::Vip) {
            AddVipDays(prize.Amount);
        } else {
            // An id that is neither coins nor VIP is an item's, and its amount is a number of
            // days.
            AddItem(prize.Id, prize.Amount, now);
        }
    }
}

bool Player::ClaimOnce(const std::string& claim) {
    // The first claim inserts a row and gives true; a repeated one meets the conflict, inserts
    // none and gives false.
    return _store.Sql.Execute("INSERT INTO claims VALUES (:user, :claim) ON CONFLICT DO NOTHING",
                              {{":user", Id}, {":claim", claim}}) != 0;
}

void Player::ForgetClaim(const std::string& claim) {
    _store.Sql.Execute("DELETE FROM claims WHERE user = :user AND claim = :claim",
                       {{":user", Id}, {":claim", claim}});
}

// Read from the tree on each call, not kept like `Stats`, so it shows changes made since the
// player was loaded.
Pelvar::MiniProfile Player::Profile() const {
    return _store.Tree.Read<Pelvar::MiniProfile>(Paths.MiniProfile);
}

bool Player::HasBlocked(const std::string& userId) const {
    return !userId.empty() && _store.Tree.Exists(Paths.BlockList() / userId);
}

void Player::Notify(std::string_view textKey, std::string_view name,
                    std::map<std::string, std::string> data) {
    // Loaded at the first notification and then shared by all players.
    static const base::TextTable texts(base::AssetPath("text"));
    const base::TextTable::Row* row = texts.Find(textKey);
    if (!row) throw std::logic_error("The text table has no \"" + std::string(textKey) + "\".");
    // The game numbers its languages in the order of the table's columns.
    const auto language = _store.Tree.Read<std::size_t>(Paths.MiniProfile / db::player::SelectedLanguage);
    // A language number beyond the columns falls back to English: with 5 columns, 4 is the last
    // that counts.
    const std::string& pattern = (*row)[language < row->size() ? language : base::TextTable::English];
    _store.Push(Id, {base::Format(pattern, name), std::move(data)});
}

void Player::Save() {
    base::JsonValue stats = base::ToJsonValue(Stats);
    _store.Tree.Update(Paths.Stats, *_savedStats, *stats);
    // A second `Save` on the same object then starts from what this one wrote.
    _savedStats = std::move(stats);
    if (_inventory) {
        if (std::string items = base::ToJson(*_inventory); items != _savedInventory) {
            _store.Sql.Execute("UPDATE players SET inventory = :items WHERE user = :user",
                               {{":items", items}, {":user", Id}});
            _savedInventory = std::move(items);
        }
    }
    // Comes last, so that whatever reads the tree while publishing finds the new stats. The mark
    // is cleared in the same step, and later saves publish only after another change.
    if (std::exchange(_mustPublish, false)) Publish();
}

void Player::Publish() {
    const Pelvar::PlayerMiniProfile view = Views::MiniProfile(_store, *this, {});
    _store.Tree.Write(Path(db::UniqueIds) / view.PlayerId, view);
    Boards(_store).Refresh(*this);
    LivePlayers::Refresh(_store, *this);
}

}  // namespace server
