#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "server/store/Effects.h"

namespace server {

/// The paths that some socket of this server listens to, changed on the store's thread and read on the
/// follower's, so that what the other servers change elsewhere goes no further than the follower.
class ListenedPaths {
public:
    /// Before the listener's first value is read: a change committed after that read is then kept.
    void Add(const std::string& path);
    void Remove(const std::string& path);

    /// Keeps of what the other servers committed only what may matter here: the changes at paths that some
    /// listener here is at, above or below, those of the game data (which every connection keeps read), and
    /// every push, revoked key and operator's change. Entries left with nothing are dropped; the rest keep
    /// their order.
    std::vector<Effects> Narrow(std::vector<Effects> heard) const;

private:
    bool IsListened(std::string_view changed) const;

    mutable std::mutex _mutex;
    /// How many listeners are at each path.
    std::map<std::string, int, std::less<>> _counts;
};

}  // namespace server
