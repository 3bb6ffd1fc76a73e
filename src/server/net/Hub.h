#pragma once

#include <map>
#include <string>
#include <vector>

#include "server/net/ChannelService.h"
#include "server/store/Store.h"

namespace server {

/// Knows who is behind each socket, and hands its frames to the service of their channel.
class Hub {
public:
    explicit Hub(Store& store) : _store(store) {}

    void Serve(protocol::Channel channel, ChannelService& service) { _services[channel] = &service; }

    void OnMessage(Peer& peer, std::string_view message);
    void OnClosed(Peer& peer);

    std::vector<Peer*> PeersOf(const std::string& userId) const;
    /// Those of the user's sockets whose key is no longer good stay open, with nobody signed in on them.
    void SignOutRevoked(const std::string& userId);
    /// Bans come from outside the process, and run out. Unless `everyone` is set, it looks only at the
    /// banned.
    void RecheckBans(bool everyone);
    /// Brings the published number of connected players up to date.
    void PublishActiveUsers();

private:
    void OnSessionFrame(Peer& peer, const protocol::Frame& frame);
    void SetUser(Peer& peer, std::string userId);
    void Unlist(Peer& peer);
    bool IsBanned(const std::string& userId) const;

    Store& _store;
    std::map<protocol::Channel, ChannelService*> _services;
    std::map<std::string, std::vector<Peer*>> _peersByUser;
};

}  // namespace server
