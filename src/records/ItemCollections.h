#pragma once

#include <vector>

#include "records/Stats.h"

namespace Pelvar {

/// The one place that maps a kind of item to its list. The catalogue, the looks and the inventory each keep
/// a list for some kinds and name every list alike, so a kind that a record lacks answers `nothing`.
template <class Record, class Use, class Nothing>
decltype(auto) WithListOf(Record& record, Stats::Type type, Use&& use, Nothing&& nothing) {
    using enum Stats::Type;
#define PELVAR_LIST(kind, list)                                           \
    case kind:                                                            \
        if constexpr (requires { record.list; }) return use(record.list); \
        break;
    switch (type) {
        PELVAR_LIST(Board, Boards)
        PELVAR_LIST(Character, Characters)
        PELVAR_LIST(Striker, Strikers)
        PELVAR_LIST(Puck, Pucks)
        PELVAR_LIST(Gift, Gifts)
        PELVAR_LIST(PowderBottle, PowderBottles)
        PELVAR_LIST(Frame, Frames)
        PELVAR_LIST(Bubble, Bubbles)
        PELVAR_LIST(FontColor, FontColors)
        PELVAR_LIST(Tier, Tiers)
        case FriendsSlot:
        case ChangeCountry: break;
    }
#undef PELVAR_LIST
    return nothing();
}

/// Pointers to the elements of a list, as their common base.
template <class Base, class List>
std::vector<const Base*> AddressesIn(const List& list) {
    std::vector<const Base*> addresses;
    for (const Base& element : list) addresses.push_back(&element);
    return addresses;
}

}  // namespace Pelvar
