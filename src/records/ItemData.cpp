#include "records/ItemData.h"

#include <algorithm>

#include "records/ItemCollections.h"

namespace Pelvar {

std::int64_t FriendsSlotItem::PriceAt(int friendsLimit) const {
    const int exponent = FriendsCount == 0 ? 0 : (friendsLimit - DefaultFriendsLimit) / FriendsCount;
    if (exponent < 0) return 0;
    // A price beyond any balance stays one, instead of wrapping round.
    constexpr std::int64_t Ceiling = std::int64_t{1} << 50;
    std::int64_t price = static_cast<std::int64_t>(Price);
    for (int i = 0; i < exponent && price < Ceiling; ++i) price *= 3;
    return std::min(price, Ceiling);
}
std::vector<const Item*> ItemData::ItemsOf(Stats::Type type) const {
    return WithListOf(
        *this, type, [](const auto& list) { return AddressesIn<Item>(list); },
        [] { return std::vector<const Item*>{}; });
}

const Item* ItemData::FindItemWithId(std::string_view id) const {
    const auto type = Stats::TypeOf(id);
    return type ? FindItemWithId(id, *type) : nullptr;
}

const Item* ItemData::FindItemWithId(std::string_view id, Stats::Type type) const {
    const auto items = ItemsOf(type);
    const auto found = std::ranges::find(items, id, &Item::Id);
    return found == items.end() ? nullptr : *found;
}

const Item* ItemData::FindItemWithIndex(int index, Stats::Type type) const {
    const int position = FindItemIndexWithIndex(index, type);
    return position < 0 ? nullptr : ItemsOf(type)[position];
}

int ItemData::FindItemIndexWithIndex(int index, Stats::Type type) const {
    const auto items = ItemsOf(type);
    const auto found = std::ranges::find(items, index, &Item::Index);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

}  // namespace Pelvar
