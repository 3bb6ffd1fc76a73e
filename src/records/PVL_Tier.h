#pragma once

#include <string>

#include "base/Json.h"

namespace Pelvar {

/// One stake table.
struct PVL_Tier {
    enum class Type { Basic, High };

    /// The hues of the table card's gradient, in degrees.
    int StartHue = 0;
    int EndHue = 0;
    std::string GameColor;
    std::string Name;
    std::string Id;
    std::string ThemeId;
    /// The id of the table's `TierStats`.
    std::string TierStatId;
    /// The stake, in coins.
    int Price = 0;
    int Reward = 0;
    Type TierType = Type::Basic;

    JSON_FIELDS(StartHue, EndHue, GameColor, Name, Id, ThemeId, TierStatId, Price, Reward, TierType)
};

/// The earlier form of a stake table.
struct Tier {
    enum class Type { Competitive, VIP };

    std::string Name;
    std::string Id;
    std::string ThemeId;
    int Price = 0;
    int Reward = 0;
    int BaseExperience = 0;
    int EnemyMarbleExperience = 0;
    int FriendMarbleExperience = 0;
    Type TierType = Type::Competitive;

    JSON_FIELDS(Name, Id, ThemeId, Price, Reward, BaseExperience, EnemyMarbleExperience,
                FriendMarbleExperience, TierType)
};

}  // namespace Pelvar
