#pragma once

#include <map>
#include <string>

#include "protocol/Push.h"
#include "server/net/Hub.h"

namespace server {

/// Messages to a player's devices. They reach only those that are connected and have subscribed.
class PushService : public ChannelService {
public:
    explicit PushService(Hub& hub) : _hub(hub) {}

    void OnFrame(Peer& peer, const protocol::Frame& frame) override;
    void OnClosed(Peer& peer) override { _subscriptions.erase(&peer); }

    void Deliver(const std::string& userId, const protocol::PushMessage& message);

private:
    Hub& _hub;
    std::map<Peer*, protocol::PushSubscription> _subscriptions;
};

}  // namespace server
