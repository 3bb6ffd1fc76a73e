/*
 * Finds items by id or index and prices further friend slots. The lookups share ItemsOf, which
 * turns one kind's list into pointers to the common base type. Those pointers lead to the items
 * held here, so they are valid only while the lists stay unchanged.
 */
#include "game/foundation/records/ItemData.h"

#include <algorithm>

namespace Pelvar {

std::int64_t FriendsSlotItem::PriceAt(int friendsLimit) const {
    // Division drops partial steps. With a Price of 100, a FriendsCount of 10 and a limit 25 above
    // the default, the exponent is 2 and the price 900. The test for 0 avoids dividing by zero.
    const int exponent = FriendsCount == 0 ? 0 : (friendsLimit - DefaultFriendsLimit) / FriendsCount;
    if (exponent < 0) return 0;
    // A price beyond any balance stays one, instead of wrapping round.
    constexpr std::int64_t Ceiling = std::int64_t{1} << 50;
    std::int64_t price = static_cast<std::int64_t>(Price);
    // The loop stops once the ceiling is reached, so the largest product stays below 3 * 2^50 and
    // cannot overflow.
    for (int i = 0; i < exponent && price < Ceiling; ++i) price *= 3;
    return std::min(price, Ceiling);
}
namespace {

std::vector<const Item*> Addresses(const auto& items) {
    std::vector<const Item*> addresses;
    for (const Item& item : items) addresses.push_back(&item);
    return addresses;
}

}  // namespace

std::vector<const Item*> ItemData::ItemsOf(Stats::Type type) const {
    switch (type) {
        case Stats::Type::Board: return Addresses(Boards);
        case Stats::Type::Character: return Addresses(Characters);
        case Stats::Type::Striker: return Addresses(Strikers);
        case Stats::Type::Puck: return Addresses(Pucks);
        case Stats::Type::Gift: return Addresses(Gifts);
        case Stats::Type::PowderBottle: return Addresses(PowderBottles);
        case Stats::Type::Frame: return Addresses(Frames);
        case Stats::Type::Bubble: return Addresses(Bubbles);
        case Stats::Type::FontColor: return Addresses(FontColors);
        default: return {};
    }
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
    // ItemsOf builds the same order again, so the position still fits, and the result outlives the
    // temporary vector because it points to the item itself.
    return position < 0 ? nullptr : ItemsOf(type)[position];
}

int ItemData::FindItemIndexWithIndex(int index, Stats::Type type) const {
    const auto items = ItemsOf(type);
    const auto found = std::ranges::find(items, index, &Item::Index);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

}  // namespace Pelvar
