#include "server/database/Listeners.h"

#include <set>

#include "protocol/Database.h"
#include "server/Refusal.h"
#include "server/database/Rules.h"

namespace server {
namespace {

constexpr std::size_t MostListenersPerPeer = 256;
/// What one change may have read again for one player, however many sockets they open.
constexpr std::size_t MostNodesPerChange = 10'000;

std::size_t HashOf(const base::JsonValue& value) {
    return std::hash<std::string>()(value.Dump());
}

}  // namespace

base::JsonValue Listeners::Add(Peer& peer, std::int64_t number, const Path& path,
                               const protocol::Query& query) {
    Remove(peer, number);
    if (KeysOf(peer).size() == MostListenersPerPeer)
        throw Refusal(status::TooManyRequests, "Too many listeners.");
    // Before the read, so that the follower keeps whatever the read may not have seen.
    _paths.Add(path.Text());
    base::JsonValue value;
    try {
        value = _tree.Get(path, query);
    } catch (...) {
        _paths.Remove(path.Text());
        throw;
    }
    const Key key{&peer, number};
    _listeners.emplace(key, Listener{path, query, HashOf(value), _byPath.emplace(path.Text(), key)});
    return value;
}

void Listeners::Remove(Peer& peer, std::int64_t number) {
    if (const auto removed = _listeners.extract({&peer, number})) {
        _byPath.erase(removed.mapped().Indexed);
        _paths.Remove(removed.mapped().Node.Text());
    }
}

void Listeners::RemoveAll(Peer& peer) {
    for (const Key& key : KeysOf(peer)) Remove(peer, key.second);
}

void Listeners::RemoveForbidden(Peer& peer) {
    for (const Key& key : KeysOf(peer)) {
        if (!Rules::MayFollow(peer.UserId(), _listeners.at(key).Node)) End(key, "Permission denied.");
    }
}

void Listeners::Announce(const std::vector<std::string>& changedPaths) {
    std::set<Key> affected;
    const auto collect = [&](auto first, auto last) {
        for (; first != last; ++first) affected.insert(first->second);
    };
    for (const std::string& path : changedPaths) {
        // Those below the path, then those at and above it. "0" is the character after "/".
        collect(_byPath.lower_bound(path + '/'), _byPath.lower_bound(path + '0'));
        for (std::size_t end = path.size(); end != path.npos; end = path.rfind('/', end - 1)) {
            std::apply(collect, _byPath.equal_range(std::string_view(path).substr(0, end)));
        }
    }
    std::map<std::string, std::size_t> nodesByUser;
    for (const Key& key : affected) {
        // Those who are not signed in follow only what the operator changes.
        const std::string& userId = key.first->UserId();
        if (!userId.empty() && nodesByUser[userId] > MostNodesPerChange) {
            End(key, "Too much is being followed.");
        } else {
            nodesByUser[userId] += Refresh(key);
        }
    }
}

std::vector<Listeners::Key> Listeners::KeysOf(Peer& peer) const {
    std::vector<Key> keys;
    auto next = _listeners.lower_bound({&peer, std::numeric_limits<std::int64_t>::min()});
    for (; next != _listeners.end() && next->first.first == &peer; ++next) keys.push_back(next->first);
    return keys;
}

std::size_t Listeners::Refresh(const Key& key) {
    Listener& listener = _listeners.at(key);
    try {
        const protocol::DatabaseReply news{.Value = _tree.Get(listener.Node, listener.Selection),
                                           .Listener = key.second};
        const std::size_t hash = HashOf(news.Value);
        if (std::exchange(listener.LastValueHash, hash) != hash)
            key.first->Tell(protocol::Channel::Database, base::ToJson(news));
        return CountNodes(*news.Value);
    } catch (const Refusal& refusal) {
        End(key, refusal.what());
        return MostNodesPerChange;
    }
}

void Listeners::End(const Key& key, const std::string& error) {
    Remove(*key.first, key.second);
    key.first->Tell(protocol::Channel::Database,
                    base::ToJson(protocol::DatabaseReply{.Error = error, .Listener = key.second}));
}

}  // namespace server
