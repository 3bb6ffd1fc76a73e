#pragma once

#include <string_view>

/// The phone's run-time permissions. A desktop program holds them all from the start.
namespace hosted::Permissions {

enum class State { NotAsked, Granted, Denied };

inline State Check(std::string_view /*permission*/) {
    return State::Granted;
}

/// The answer shows in `Check`.
inline void Request(std::string_view /*permission*/) {}

}  // namespace hosted::Permissions
