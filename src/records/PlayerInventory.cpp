/*
 * Keeps owned items in seven lists, one for each kind, and works out from an id which list takes
 * it. Adding by id looks the item up first, so an owned one is extended instead of doubled. Ended
 * rentals pass from their list to `ExpiredItems` in `RemoveEnded`; `CleanExpiredItems` then checks
 * the gathered ids against the catalogue, so it belongs after that step.
 */
#include "records/PlayerInventory.h"

#include <set>

#include "records/FindBy.h"
#include "records/ItemCollections.h"

namespace Pelvar {

// The pointers lead into this object and must not outlive it.
std::array<std::vector<InventoryItem>*, 7> PlayerInventory::Lists() {
    return {&Characters, &Strikers, &Pucks, &Gifts, &Frames, &Bubbles, &FontColors};
}

std::vector<InventoryItem>* PlayerInventory::ListFor(std::string_view itemId) {
    const auto type = Stats::TypeOf(itemId);
    if (!type) return nullptr;
    return WithListOf(
        *this, *type, [](std::vector<InventoryItem>& list) { return &list; },
        [] { return static_cast<std::vector<InventoryItem>*>(nullptr); });
}

// The result points into one of the vectors, so adding or removing items can leave it dangling.
const InventoryItem* PlayerInventory::GetItem(std::string_view itemId) const {
    for (const auto* list : {&Characters, &Strikers, &Pucks, &Gifts, &Frames, &Bubbles, &FontColors}) {
        if (const auto* item = FindBy(*list, &InventoryItem::ItemId, itemId)) return item;
    }
    return nullptr;
}

// On day 10, adding 7 days gives a new item an end on day 17, while one owned until day 12 runs to
// day 19.
void PlayerInventory::AddItem(std::string_view itemId, int duration, JDateTime now) {
    if (ContainsItem(itemId)) {
        AddDuration(itemId, duration);
    } else {
        AddItem({std::string(itemId),
                 duration == Item::PermanentDuration ? InventoryItem::Never : now.AddDays(duration)});
    }
}

void PlayerInventory::AddItem(InventoryItem item) {
    // An item whose id has no list here is dropped.
    if (auto* list = ListFor(item.ItemId)) list->push_back(std::move(item));
}

void PlayerInventory::AddDuration(std::string_view itemId, int duration) {
    auto* list = ListFor(itemId);
    InventoryItem* item = list ? FindBy(*list, &InventoryItem::ItemId, itemId) : nullptr;
    // `Never` is -1, so adding days to it would turn a permanent item into one with an ordinary
    // end.
    if (!item || item->IsPermenant()) return;
    item->EndDate =
        duration == Item::PermanentDuration ? InventoryItem::Never : item->EndDate.AddDays(duration);
}

void PlayerInventory::RemoveEnded(JDateTime now) {
    for (auto* list : Lists()) {
        std::erase_if(*list, [&](const InventoryItem& item) {
            // The permanent test must stay: -1 is below any present time and would count as ended.
            const bool ended = !item.IsPermenant() && item.EndDate <= now;
            if (ended) ExpiredItems.push_back(item.ItemId);
            return ended;
        });
    }
}

void PlayerInventory::CleanDuplicates() {
    for (auto* list : Lists()) {
        std::set<std::string> seen;
        // `insert` reports false for an id already seen in this list, and the front is visited
        // first, so the earliest entry stays.
        std::erase_if(*list, [&](const InventoryItem& item) { return !seen.insert(item.ItemId).second; });
    }
}

void PlayerInventory::CleanExpiredItems(const ItemData& catalogue) {
    std::erase_if(ExpiredItems, [&](const std::string& id) {
        // Only strikers, pucks and gifts are renewed on their own; other kinds come back through the store.
        const auto type = Stats::TypeOf(id);
        const bool renewable =
            type == Stats::Type::Striker || type == Stats::Type::Puck || type == Stats::Type::Gift;
        // `*type` is read only when `renewable` holds, which implies that the id has a kind.
        const Item* item = renewable ? catalogue.FindItemWithId(id, *type) : nullptr;
        return !item || !item->Active;
    });
}

std::vector<std::string> PlayerInventory::MissingDefaults(const ItemData& catalogue) const {
    std::vector<std::string> missing;
    for (const auto* list : {&catalogue.Characters, &catalogue.Strikers, &catalogue.Pucks, &catalogue.Frames,
                             &catalogue.Bubbles, &catalogue.FontColors}) {
        for (const Item& item : *list) {
            if (item.IsDefault && !ContainsItem(item.Id)) missing.push_back(item.Id);
        }
    }
    return missing;
}

}  // namespace Pelvar
