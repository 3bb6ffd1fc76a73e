/*
 * Turns an item's id into its kind and a kind into its name, both through one table.
 */
#include "records/Stats.h"

#include <algorithm>
#include <array>

namespace Pelvar {
namespace {

// In the order of `Type`, since positions here are cast to and from it.
constexpr std::array<std::string_view, 12> TypeNames{"Board", "Character",    "Striker",     "Puck",
                                                     "Gift",  "PowderBottle", "FriendsSlot", "ChangeCountry",
                                                     "Frame", "Bubble",       "FontColor",   "Tier"};

}  // namespace

std::optional<Stats::Type> Stats::TypeOf(std::string_view itemId) {
    // "Puck_7" is looked up as "Puck", giving 3; an id without "_" is looked up whole.
    const auto found = std::ranges::find(TypeNames, itemId.substr(0, itemId.find('_')));
    if (found == TypeNames.end()) return std::nullopt;
    return static_cast<Type>(found - TypeNames.begin());
}

std::string_view Stats::NameOf(Type type) {
    const auto index = static_cast<std::size_t>(type);
    return index < TypeNames.size() ? TypeNames[index] : std::string_view();
}

}  // namespace Pelvar
