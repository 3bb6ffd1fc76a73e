#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "protocol/Database.h"
#include "server/database/Listeners.h"
#include "server/net/ChannelService.h"
#include "server/store/Store.h"

namespace server {

/// The clients' access to the tree.
class DatabaseService : public ChannelService {
public:
    explicit DatabaseService(Store& store);

    void OnFrame(Peer& peer, const protocol::Frame& frame) override;
    void OnUserChanged(Peer& peer, const std::string& previous) override;
    void OnClosed(Peer& peer) override;

    void Announce(const std::vector<std::string>& changedPaths) { _listeners.Announce(changedPaths); }
    /// The paths that the sockets here listen to, for the follower's thread.
    const ListenedPaths& Listened() const { return _listeners.Paths(); }
    /// Makes the writes on disconnect of clients that were still connected when the server last stopped.
    void FinishLeftOverDisconnects();
    /// The same for the servers so chosen, by the number that they have in the store's log. Call inside
    /// `Store::Transact`.
    void MakeLeftOverWrites(const std::function<bool(std::int64_t server)>& isGone);

private:
    /// A read's value as text.
    std::string Read(Peer& peer, const protocol::DatabaseRequest& request);
    protocol::DatabaseReply Handle(Peer& peer, const protocol::DatabaseRequest& request);
    protocol::DatabaseReply CompareAndSet(Peer& peer, const Path& path,
                                          const protocol::DatabaseRequest& request);
    void Write(const std::string& userId, const Path& path, const base::Json& value,
               std::optional<double> priority = {});
    void HoldForDisconnect(Peer& peer, const Path& path, const base::JsonValue& value);
    void Disconnect(Peer& peer, const std::string& userId);
    void MakeHeldWrites(const std::string& userId, std::int64_t peerNumber);

    Store& _store;
    Listeners _listeners;
    /// Names each peer that has writes held for it. With a shared database, the upper half is the server's.
    std::map<Peer*, std::int64_t> _peerNumbers;
    std::int64_t _lastPeerNumber = 0;
};

}  // namespace server
