#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "records/ItemData.h"
#include "records/JDateTime.h"

namespace Pelvar {

struct InventoryItem {
    static constexpr JDateTime Never{-1};

    std::string ItemId;
    JDateTime EndDate;

    bool IsPermenant() const { return EndDate == Never; }

    JSON_FIELDS(ItemId, EndDate)
};

/// The items a player owns. Durations are in days, and -1 is for good.
struct PlayerInventory {
    std::vector<InventoryItem> Characters;
    std::vector<InventoryItem> Strikers;
    std::vector<InventoryItem> Pucks;
    std::vector<InventoryItem> Gifts;
    std::vector<InventoryItem> Frames;
    std::vector<InventoryItem> Bubbles;
    std::vector<InventoryItem> FontColors;
    /// The ids of ended rentals, which may be rented again.
    std::vector<std::string> ExpiredItems;

    std::array<std::vector<InventoryItem>*, 7> Lists();
    /// The list for the id's kind; nothing for a kind that is not kept here.
    std::vector<InventoryItem>* ListFor(std::string_view itemId);

    const InventoryItem* GetItem(std::string_view itemId) const;
    bool ContainsItem(std::string_view itemId) const { return GetItem(itemId) != nullptr; }
    /// Extends an item that is already owned.
    void AddItem(std::string_view itemId, int duration, JDateTime now = JDateTime::Now());
    /// Appends, even beside an item of the same id.
    void AddItem(InventoryItem item);
    /// Counts from the old end, even if that has passed.
    void AddDuration(std::string_view itemId, int duration);
    /// Keeps the first item of each id.
    void CleanDuplicates();
    /// Moves the rentals that have ended by `now` to the expired ids.
    void RemoveEnded(JDateTime now);
    /// Forgets the ended rentals that cannot be renewed: those no longer on offer, and kinds other than
    /// strikers, pucks and gifts.
    void CleanExpiredItems(const ItemData& catalogue);
    /// The ids of the equippable default items that are not here.
    std::vector<std::string> MissingDefaults(const ItemData& catalogue) const;

    JSON_FIELDS(Characters, Strikers, Pucks, Gifts, Frames, Bubbles, FontColors, ExpiredItems)
};

}  // namespace Pelvar
