#pragma once

#include <cstdint>

#include <string>
#include <string_view>
#include <vector>

#include "base/Json.h"
#include "records/Stats.h"

namespace Pelvar {

struct Item {
    static constexpr int PermanentDuration = -1;

    std::string Name;
    std::string Id;
    /// The number within its kind, which its look shares.
    int Index = 0;
    float Price = 0;
    bool IsVip = false;
    /// Every player owns it.
    bool IsDefault = false;
    bool IsLimited = false;
    /// On offer.
    bool Active = true;
    /// Of a rental, in days.
    int Duration = 7;

    bool IsPermanent() const { return Duration == PermanentDuration; }

    JSON_FIELDS(Name, Id, Index, Price, IsVip, IsDefault, IsLimited, Active, Duration)
};

struct PowderBottleItem : Item {
    int UseCount = 0;

    JSON_FIELDS_AFTER(Item, UseCount)
};

struct FriendsSlotItem : Item {
    /// Every player has at least this many places for friends; the price grows from there.
    static constexpr int DefaultFriendsLimit = 20;
    static constexpr int MostFriendsLimit = 50;

    int FriendsCount = 0;

    /// Threefold for every `FriendsCount` places above the default limit. Below it the price is 0.
    std::int64_t PriceAt(int friendsLimit) const;

    JSON_FIELDS_AFTER(Item, FriendsCount)
};

struct FeaturedItem {
    Stats::Type Type = Stats::Type::Board;
    std::string Id;
    int Index = 0;

    JSON_FIELDS(Type, Id, Index)
};

/// The item catalogue. The lookups do not reach friend slots and the country change.
struct ItemData {
    std::vector<FeaturedItem> FeaturedItems;
    std::vector<Item> Boards;
    std::vector<Item> Characters;
    std::vector<Item> Strikers;
    std::vector<Item> Pucks;
    std::vector<Item> Gifts;
    std::vector<Item> Frames;
    std::vector<Item> Bubbles;
    std::vector<Item> FontColors;
    std::vector<PowderBottleItem> PowderBottles;
    std::vector<FriendsSlotItem> FriendsSlots;
    std::vector<Item> ChangeCountry;

    std::vector<const Item*> ItemsOf(Stats::Type type) const;
    const Item* FindItemWithId(std::string_view id) const;
    const Item* FindItemWithId(std::string_view id, Stats::Type type) const;
    const Item* FindItemWithIndex(int index, Stats::Type type) const;
    /// The item's position in its list, or -1.
    int FindItemIndexWithIndex(int index, Stats::Type type) const;

    JSON_FIELDS(FeaturedItems, Boards, Characters, Strikers, Pucks, Gifts, Frames, Bubbles, FontColors,
                PowderBottles, FriendsSlots, ChangeCountry)
};

}  // namespace Pelvar
