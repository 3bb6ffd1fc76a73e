#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "server/database/ListenedPaths.h"
#include "server/database/Tree.h"
#include "server/net/Peer.h"

namespace server {

/// Who follows which node. A listener costs its account what its reads cost, in rows of the tree: each
/// account follows at most so much, and one change reads at most so much again for it, so that a query that
/// reads far more than it returns is paid for by whoever follows it, and not by those whose writes it hears.
class Listeners {
public:
    /// Far above what the game follows at once (a few listeners, of a few hundred rows), so that only a
    /// flood meets them.
    static constexpr std::size_t MostPerPeer = 64;
    /// Over all the account's sockets here.
    static constexpr std::size_t MostPerAccount = 128;
    /// What the listeners of one account may cost in all when they are added, and what one change may read
    /// again for them.
    static constexpr std::size_t MostRowsPerAccount = 10'000;

    explicit Listeners(Tree& tree) : _tree(tree) {}

    /// Replaces the peer's listener of that number. Returns the present value.
    base::JsonValue Add(Peer& peer, std::int64_t number, const Path& path, const protocol::Query& query);
    void Remove(Peer& peer, std::int64_t number);
    void RemoveAll(Peer& peer);
    /// Ends, with an error, those that the peer's present user may not read, and counts the rest as his.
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
        /// The selection as text, so that listeners of the same read share it.
        std::string SelectionText;
        /// The account that it is counted for, empty for a socket not signed in.
        std::string Owner;
        std::size_t LastValueHash = 0;
        /// The rows that its last read went through.
        std::size_t Cost = 0;
        Index::iterator Indexed;
    };
    /// What the listeners of one account cost.
    struct Account {
        std::size_t Listeners = 0;
        std::size_t Rows = 0;
    };
    /// One read of a node with a selection, made once for all its listeners at one change.
    struct Read {
        base::JsonValue Value;
        std::size_t Hash = 0;
        std::size_t Cost = 0;
        std::optional<std::string> Error;
        /// What it is found by.
        std::string Node;
        std::string Selection;
    };
    /// By the node's path and the selection's text, in the read's own copy: a listener may end meanwhile.
    using Reads = std::map<std::pair<std::string_view, std::string_view>, std::unique_ptr<Read>>;

    std::vector<Key> KeysOf(Peer& peer) const;
    Read ReadOf(const Path& path, const protocol::Query& query);
    /// Returns what it cost the listener's account.
    std::size_t Refresh(const Key& key, Reads& reads);
    void End(const Key& key, const std::string& error);
    void Count(const std::string& owner, std::size_t rows, bool adding);

    Tree& _tree;
    std::map<Key, Listener> _listeners;
    Index _byPath;
    std::map<std::string, Account, std::less<>> _accounts;
    ListenedPaths _paths;
};

}  // namespace server
