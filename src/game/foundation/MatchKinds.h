/*
 * Declares the enums that classify a match and its players. Reordering one that has a ToString
 * means reordering the name array behind it too.
 */
#pragma once

#include <string_view>

namespace Pelvar {

enum class GameplayState {
    /// Two players on one device.
    Offline,
    Online,
    Bot,
};

enum class GamePlayType { Default, Teams, FreeForAll };

enum class OnlineFriendType { NotActive, Free, OverBet };

enum class PlayerType { humanPlayer, botPlayer, offlinePlayer };

std::string_view ToString(GameplayState state);
std::string_view ToString(GamePlayType type);
std::string_view ToString(PlayerType type);

}  // namespace Pelvar
