/*
 * Keeps the peers listed by their signed-in user and passes frames on by channel, handling the
 * session channel itself. Sign-ins, sign-outs and revoked keys go through `SetUser`, which moves
 * the peer in the list, tells the services and publishes the new count. Peers are held as plain
 * pointers, so `OnClosed` must come before one is destroyed.
 */
#include "server/net/Hub.h"

#include <algorithm>

#include "protocol/Session.h"
#include "protocol/tree/Nodes.h"
#include "server/accounts/Bans.h"
#include "server/accounts/Sessions.h"

namespace server {

namespace db = protocol::tree;
namespace {

/// One service's failure must not keep the others from letting go of a peer.
void Logged(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        LogError(error.what());
    }
}

}  // namespace

void Hub::OnMessage(Peer& peer, std::string_view message) {
    const auto frame = protocol::Frame::Decode(message);
    if (!frame) return peer.Close();
    try {
        if (frame->Service == protocol::Channel::Session) return OnSessionFrame(peer, *frame);
        const auto service = _services.find(frame->Service);
        // A channel that nobody serves gets an empty answer, and the socket stays open.
        service == _services.end() ? peer.Answer(*frame, {}) : service->second->OnFrame(peer, *frame);
    } catch (const std::exception& error) {
        LogError(error.what());
        peer.Close();
    }
}

void Hub::OnClosed(Peer& peer) {
    // Unlisted first, so that a service that looks up the user's peers no longer finds this one.
    // The peer keeps its user id, which the last line needs.
    Unlist(peer);
    for (const auto& [channel, service] : _services) Logged([&] { service->OnClosed(peer); });
    if (!peer.UserId().empty()) PublishActiveUsers();
}

// Returns a copy, which lets `SignOutRevoked` loop over it while `SetUser` changes the list
// itself.
std::vector<Peer*> Hub::PeersOf(const std::string& userId) const {
    const auto found = _peersByUser.find(userId);
    return found == _peersByUser.end() ? std::vector<Peer*>() : found->second;
}

void Hub::SignOutRevoked(const std::string& userId) {
    for (Peer* peer : PeersOf(userId)) {
        if (!Sessions(_store).UserOf(Sessions::Kind::DeviceKey, peer->_deviceKey)) SetUser(*peer, {});
    }
}

void Hub::RecheckBans(bool everyone) {
    for (const auto& [userId, peers] : _peersByUser) {
        if (!everyone && std::ranges::none_of(peers, &Peer::IsBanned)) continue;
        const bool isBanned = IsBanned(userId);
        for (Peer* peer : peers) {
            // Set on the peer directly: the hub's `SetUser` returns early for an unchanged user,
            // and would alter the map that this loop walks.
            if (peer->IsBanned() != isBanned) peer->SetUser(userId, isBanned);
        }
    }
}

bool Hub::IsBanned(const std::string& userId) const {
    return Bans(_store).StatusOf(Bans::Kind::Player, userId).IsAnyActive;
}

void Hub::PublishActiveUsers() {
    Logged([this] {
        // The map's size counts users, not sockets: a player with two sockets is one.
        _store.Transact(
            [this] { _store.Tree.Write(Path(db::GameStatistics) / "ActiveUsers", _peersByUser.size()); });
    });
}

void Hub::OnSessionFrame(Peer& peer, const protocol::Frame& frame) {
    if (!frame.Payload.starts_with(protocol::IdentifyPrefix)) return peer.Answer(frame, {});
    const std::string_view key = frame.Payload.substr(protocol::IdentifyPrefix.size());
    const auto user = Sessions(_store).UserOf(Sessions::Kind::DeviceKey, key);
    // Kept so that `SignOutRevoked` can check the key again later. A key that belongs to nobody
    // signs the peer out, and is answered with `UnknownKey` unless it was empty.
    peer._deviceKey = user ? key : "";
    SetUser(peer, user.value_or(""));
    peer.Answer(frame, user || key.empty() ? "" : protocol::UnknownKey);
}

void Hub::SetUser(Peer& peer, std::string userId) {
    if (userId == peer.UserId()) return;
    // Looked up before anything changes, so that if it throws, the peer is still listed under its
    // old user. `Unlist` finds the peer by its old id, and so must come before the new one is set.
    const bool isBanned = IsBanned(userId);
    Unlist(peer);
    const std::string previous = peer.UserId();
    peer.SetUser(std::move(userId), isBanned);
    if (!peer.UserId().empty()) _peersByUser[peer.UserId()].push_back(&peer);
    for (const auto& [channel, service] : _services) Logged([&] { service->OnUserChanged(peer, previous); });
    PublishActiveUsers();
}

void Hub::Unlist(Peer& peer) {
    const auto found = _peersByUser.find(peer.UserId());
    if (found == _peersByUser.end()) return;
    std::erase(found->second, &peer);
    // A user without peers must not stay in the map, whose size is the published count.
    if (found->second.empty()) _peersByUser.erase(found);
}

}  // namespace server
