/*
 * Counts the listeners at each path under one mutex, so that one thread can sift changes while
 * another adds and removes listeners. A path is in the map only while its count is above zero, so
 * finding it there is proof enough that someone listens.
 */
#include "server/database/ListenedPaths.h"

#include <algorithm>

#include "protocol/tree/Nodes.h"

namespace server {

void ListenedPaths::Add(const std::string& path) {
    const std::scoped_lock lock(_mutex);
    ++_counts[path];
}

void ListenedPaths::Remove(const std::string& path) {
    const std::scoped_lock lock(_mutex);
    if (const auto found = _counts.find(path); found != _counts.end() && --found->second == 0)
        _counts.erase(found);
}

std::vector<Effects> ListenedPaths::Narrow(std::vector<Effects> heard) const {
    const std::scoped_lock lock(_mutex);
    std::vector<Effects> kept;
    for (Effects& effects : heard) {
        std::erase_if(effects.ChangedPaths, [this](const std::string& path) {
            return !(path == protocol::tree::GameData ||
                     path.starts_with(std::string(protocol::tree::GameData) + '/') || IsListened(path));
        });
        if (effects.ChangedPaths.empty() && effects.Pushes.empty() && effects.UsersWithRevokedKeys.empty() &&
            !effects.ByOperator)
            continue;
        kept.push_back(std::move(effects));
    }
    return kept;
}

bool ListenedPaths::IsListened(std::string_view changed) const {
    // Those below the path, then those at and above it, as `Listeners::Announce` finds them. "0" is the
    // character after "/".
    const std::string below = std::string(changed) + '/';
    // For "a/b" this spans "a/b/" up to "a/b0", which takes in "a/b/c" but not "a/bc". Equal
    // bounds mean that nothing lies between.
    if (_counts.lower_bound(below) != _counts.lower_bound(std::string(changed) + '0')) return true;
    // Tries "a/b" itself, then "a".
    for (std::size_t end = changed.size(); end != changed.npos; end = changed.rfind('/', end - 1)) {
        if (_counts.contains(changed.substr(0, end))) return true;
        // Going on would wrap `end - 1` round.
        if (end == 0) break;
    }
    return false;
}

}  // namespace server
