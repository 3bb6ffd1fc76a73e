/*
 * Names enum values by using each as an array index, so the arrays must keep the declaration
 * order; at() throws past the end.
 */
#include "game/foundation/MatchKinds.h"

#include <array>

namespace Pelvar {

std::string_view ToString(GameplayState state) {
    return std::array{"Offline", "Online", "Bot"}.at(static_cast<std::size_t>(state));
}

std::string_view ToString(GamePlayType type) {
    return std::array{"Default", "Teams", "FreeForAll"}.at(static_cast<std::size_t>(type));
}

std::string_view ToString(PlayerType type) {
    return std::array{"humanPlayer", "botPlayer", "offlinePlayer"}.at(static_cast<std::size_t>(type));
}

}  // namespace Pelvar
