#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "server/database/ListenedPaths.h"
#include "server/database/Tree.h"
#include "server/net/Peer.h"

namespace server {

/// Who follows which node.
class Listeners {
public:
    explicit Listeners(Tree& tree) : _tree(tree) {}

    /// Replaces the peer's listener of that number. Returns the present value.
    base::JsonValue Add(Peer& peer, std::int64_t number, const Path& path, const protocol::Query& query);
    void Remove(Peer& peer, std::int64_t number);
    void RemoveAll(Peer& peer);
    /// Ends, with an error, those that the peer's present user may not read.
    void RemoveForbidden(Peer& peer);

    /// Sends the new value to each listener that a change at one of these paths has affected.
    void Announce(const std::vector<std::string>& changedPaths);
    /// The paths listened to, for another thread.
    const ListenedPaths& Paths() const { return _paths; }

private:
    using Key = std::pair<Peer*, std::int64_t>;
    using Index = std::multimap<std::string, Key, std::less<>>;
    struct Listener {
        Path Node;
        protocol::Query Selection;
        std::size_t LastValueHash = 0;
        Index::iterator Indexed;
    };

    std::vector<Key> KeysOf(Peer& peer) const;
    /// Returns how many nodes it took to read.
    std::size_t Refresh(const Key& key);
    void End(const Key& key, const std::string& error);

    Tree& _tree;
    std::map<Key, Listener> _listeners;
    Index _byPath;
    ListenedPaths _paths;
};

}  // namespace server
