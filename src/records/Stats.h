#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Pelvar {

/// What every item's look has; see `Unlockables`.
struct Stats {
    /// The kinds of item. An item's id is its kind's name, "_", and the rest.
    enum class Type {
        Board,
        Character,
        Striker,
        Puck,
        Gift,
        PowderBottle,
        FriendsSlot,
        ChangeCountry,
        Frame,
        Bubble,
        FontColor,
        Tier
    };

    static std::optional<Type> TypeOf(std::string_view itemId);
    static std::string_view NameOf(Type type);

    std::string Name;
    std::string Id;
    int Index = 0;
};

}  // namespace Pelvar
