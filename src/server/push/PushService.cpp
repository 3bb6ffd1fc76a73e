/*
 * Keeps at most one subscription per connection, the latest valid one, and sends a player's
 * messages over those of his connections that have one.
 */
#include "server/push/PushService.h"

namespace server {
namespace {

constexpr std::size_t LongestSubscription = 2048;

}  // namespace

void PushService::OnFrame(Peer& peer, const protocol::Frame& frame) {
    std::optional<protocol::PushSubscription> subscription;
    // A frame over 2048 bytes is refused unparsed, and like a malformed one it leaves an earlier
    // subscription in place.
    if (frame.Payload.size() <= LongestSubscription)
        subscription = base::FromJson<protocol::PushSubscription>(frame.Payload);
    if (!subscription || subscription->SubscriptionId.empty())
        return peer.Answer(frame, "This is not a subscription.");
    _subscriptions[&peer] = std::move(*subscription);
    peer.Answer(frame, {});
}

void PushService::Deliver(const std::string& userId, const protocol::PushMessage& message) {
    for (Peer* peer : _hub.PeersOf(userId)) {
        if (_subscriptions.contains(peer)) peer->Tell(protocol::Channel::Push, base::ToJson(message));
    }
}

}  // namespace server
