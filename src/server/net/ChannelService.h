#pragma once

#include <string>

#include "server/net/Peer.h"

namespace server {

/// What serves one channel of the clients' sockets; see `Hub::Serve`. Every call comes on the same thread.
class ChannelService {
public:
    virtual ~ChannelService() = default;

    /// If this throws, the peer is dropped.
    virtual void OnFrame(Peer& peer, const protocol::Frame& frame) = 0;
    /// The peer's user has signed in, signed out or been deleted. `previous` may be empty.
    virtual void OnUserChanged(Peer&, const std::string& /*previous*/) {}
    /// Comes for every peer, also one that never used the channel.
    virtual void OnClosed(Peer& peer) = 0;
};

}  // namespace server
