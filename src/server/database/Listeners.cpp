/*
 * Keeps what each socket listens to and sends it the new value when a change alters it. `Add`
 * files a listener by key and by path and charges its rows to the owner's account; `Announce`
 * finds through the path index whom a change may concern and has `Refresh` read again. The
 * listener, its index entry, its listened path and its account's count must change together, so
 * every removal goes through `Remove`.
 */
#include "server/database/Listeners.h"

#include <algorithm>

#include "protocol/Database.h"
#include "server/Refusal.h"
#include "server/database/Rules.h"

namespace server {
namespace {

constexpr const char* TooMuch = "Too much is being followed.";

std::size_t HashOf(const base::JsonValue& value) {
    return std::hash<std::string>()(value.Dump());
}

}  // namespace

base::JsonValue Listeners::Add(Peer& peer, std::int64_t number, const Path& path,
                               const protocol::Query& query) {
    // A number used again replaces its listener. Removing the old one first frees its share before
    // the limits are checked, but it stays removed if the new one is refused.
    Remove(peer, number);
    const std::string& owner = peer.UserId();
    const auto account = _accounts.find(owner);
    // A copy, all zero for an unknown account. Listeners without an owner are never counted, so
    // only the limit per peer holds them.
    const Account counted = account == _accounts.end() ? Account{} : account->second;
    if (KeysOf(peer).size() >= MostPerPeer || counted.Listeners >= MostPerAccount)
        throw Refusal(status::TooManyRequests, "Too many listeners.");
    // Before the read, so that the follower keeps whatever the read may not have seen.
    _paths.Add(path.Text());
    Read read;
    try {
        read = ReadOf(path, query);
        // The cost is known only once the read is made, so this limit cannot be checked with the
        // others.
        if (!owner.empty() && counted.Rows + read.Cost > MostRowsPerAccount)
            throw Refusal(status::TooManyRequests, TooMuch);
    } catch (...) {
        _paths.Remove(path.Text());
        throw;
    }
    const Key key{&peer, number};
    // `Indexed` remembers the listener's own entry in `_byPath`, so that `Remove` can erase it
    // without touching others at the same path.
    _listeners.emplace(key, Listener{.Node = path,
                                     .Selection = query,
                                     .SelectionText = base::ToJson(query),
                                     .Owner = owner,
                                     .LastValueHash = read.Hash,
                                     .Cost = read.Cost,
                                     .Indexed = _byPath.emplace(path.Text(), key)});
    Count(owner, read.Cost, true);
    return std::move(read.Value);
}

void Listeners::Remove(Peer& peer, std::int64_t number) {
    // An unknown number extracts nothing and is ignored. The extracted node keeps the listener
    // alive for the steps below.
    if (const auto removed = _listeners.extract({&peer, number})) {
        const Listener& listener = removed.mapped();
        _byPath.erase(listener.Indexed);
        _paths.Remove(listener.Node.Text());
        Count(listener.Owner, listener.Cost, false);
    }
}

void Listeners::RemoveAll(Peer& peer) {
    // `KeysOf` returns a copy, as `Remove` changes the map that it walks.
    for (const Key& key : KeysOf(peer)) Remove(peer, key.second);
}

void Listeners::RemoveForbidden(Peer& peer) {
    for (const Key& key : KeysOf(peer)) {
        Listener& listener = _listeners.at(key);
        if (!Rules::MayFollow(peer.UserId(), listener.Node)) {
            End(key, "Permission denied.");
        } else if (listener.Owner != peer.UserId()) {
            // Moves the charge from the old account to the new one, so it must be taken off before
            // `Owner` changes. The limits are not checked here.
            Count(listener.Owner, listener.Cost, false);
            listener.Owner = peer.UserId();
            Count(listener.Owner, listener.Cost, true);
        }
    }
}

void Listeners::Announce(const std::vector<std::string>& changedPaths) {
    std::vector<Key> affected;
    const auto collect = [&](auto first, auto last) {
        for (; first != last; ++first) affected.push_back(first->second);
    };
    for (const std::string& path : changedPaths) {
        // Those below the path, then those at and above it. "0" is the character after "/".
        collect(_byPath.lower_bound(path + '/'), _byPath.lower_bound(path + '0'));
        for (std::size_t end = path.size(); end != path.npos; end = path.rfind('/', end - 1)) {
            // For "a/b" this collects the listeners at "a/b", then those at "a".
            std::apply(collect, _byPath.equal_range(std::string_view(path).substr(0, end)));
        }
    }
    // A listener touched by several changed paths is refreshed once.
    std::ranges::sort(affected);
    affected.erase(std::ranges::unique(affected).begin(), affected.end());
    Reads reads;
    std::map<std::string, std::size_t, std::less<>> rowsByAccount;
    for (const Key& key : affected) {
        // `Refresh` and `End` remove at most the listener they are given, so the remaining keys
        // still exist.
        const Listener& listener = _listeners.at(key);
        // Those who are not signed in follow only what the operator changes.
        if (listener.Owner.empty()) {
            Refresh(key, reads);
            continue;
        }
        // A listener's last read tells what its next will cost, before it is made.
        std::size_t& spent = rowsByAccount[listener.Owner];
        // Counted afresh for each announcement: once an account's rereads would pass the limit,
        // the listener whose turn it is gets ended instead of read.
        if (spent + listener.Cost > MostRowsPerAccount) {
            End(key, TooMuch);
        } else {
            spent += Refresh(key, reads);
        }
    }
}

std::vector<Listeners::Key> Listeners::KeysOf(Peer& peer) const {
    std::vector<Key> keys;
    // The smallest number sorts before all others of this peer, so the walk starts at its first
    // listener.
    auto next = _listeners.lower_bound({&peer, std::numeric_limits<std::int64_t>::min()});
    for (; next != _listeners.end() && next->first.first == &peer; ++next) keys.push_back(next->first);
    return keys;
}

Listeners::Read Listeners::ReadOf(const Path& path, const protocol::Query& query) {
    const std::size_t before = _tree.RowsRead();
    Read read{.Value = _tree.Get(path, query)};
    // The tree's count only runs on, so 100 before and 140 after make a cost of 40.
    read.Cost = _tree.RowsRead() - before;
    read.Hash = HashOf(read.Value);
    return read;
}

std::size_t Listeners::Refresh(const Key& key, Reads& reads) {
    Listener& listener = _listeners.at(key);
    auto found = reads.find({listener.Node.Text(), listener.SelectionText});
    if (found == reads.end()) {
        // On the heap, because the map's key only views the strings in it and they must not move.
        // They are the read's own strings since the listener may be removed while others still
        // share the read.
        auto made = std::make_unique<Read>();
        try {
            *made = ReadOf(listener.Node, listener.Selection);
        } catch (const Refusal& refusal) {
            // Kept with the read, so that those who share it end with the same error without
            // another try.
            made->Error = refusal.what();
        }
        made->Node = listener.Node.Text();
        made->Selection = listener.SelectionText;
        const std::pair<std::string_view, std::string_view> name{made->Node, made->Selection};
        found = reads.emplace(name, std::move(made)).first;
    }
    const Read& read = *found->second;
    if (read.Error) {
        End(key, *read.Error);
        // Uses up the account's whole allowance, so its later listeners in this announcement are
        // ended too, unless their last cost was zero.
        return MostRowsPerAccount;
    }
    // Each listener of a shared read pays for it whole, as it would alone.
    if (read.Cost != listener.Cost && !listener.Owner.empty()) {
        std::size_t& rows = _accounts.at(listener.Owner).Rows;
        // With 100 rows in the account, a cost going from 30 to 10 leaves 80.
        rows = rows - listener.Cost + read.Cost;
    }
    listener.Cost = read.Cost;
    // Stores the new hash and compares the old one in one step; an unchanged value is not sent
    // again.
    if (std::exchange(listener.LastValueHash, read.Hash) != read.Hash) {
        key.first->Tell(protocol::Channel::Database,
                        base::ToJson(protocol::DatabaseReply{.Value = read.Value, .Listener = key.second}));
    }
    return read.Cost;
}

void Listeners::End(const Key& key, const std::string& error) {
    // The listener is gone before the client hears of it.
    Remove(*key.first, key.second);
    key.first->Tell(protocol::Channel::Database,
                    base::ToJson(protocol::DatabaseReply{.Error = error, .Listener = key.second}));
}

void Listeners::Count(const std::string& owner, std::size_t rows, bool adding) {
    if (owner.empty()) return;
    Account& account = _accounts[owner];
    if (adding) {
        ++account.Listeners;
        account.Rows += rows;
        return;
    }
    --account.Listeners;
    account.Rows -= rows;
    // Accounts without listeners are dropped, so the map holds only those in use.
    if (account.Listeners == 0) _accounts.erase(owner);
}

}  // namespace server
