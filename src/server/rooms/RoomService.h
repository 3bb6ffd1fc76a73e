#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "server/net/ChannelService.h"
#include "server/rooms/ListedRoom.h"
#include "server/rooms/Lobby.h"

namespace server {

/// Serves `Channel::Rooms`: lets signed-in clients in, and takes them into and out of lobbies and rooms.
/// Nothing of it is stored.
class RoomService final : public ChannelService {
public:
    /// How long a room waits after its last member has lost his connection.
    static constexpr int TicksToComeBack = 20;
    /// How long a player who left a room while it still waited for players finds none at random, and enters
    /// no other such room by name. Else one could walk through everyone's waiting rooms many times a second.
    static constexpr int TicksBeforeSearchingAgain = 10;

    void OnFrame(Peer& peer, const protocol::Frame& frame) override;
    void OnUserChanged(Peer& peer, const std::string& previous) override;
    void OnClosed(Peer& peer) override;
    /// Call about once a second.
    void Tick();
    /// Whether the peer is a member of the room of that name.
    bool IsInRoom(const Peer& peer, const std::string& roomName) const;

    /// Hears of every user who sits down in a room or gets up, before he is told.
    std::function<void(const Sitting&, Peer&)> OnSitting;

    /// With a shared database: the rooms here, as the other servers are told of them.
    std::vector<ListedRoom> Directory() const;
    /// The rooms of the other servers, each naming its server. A lobby lists them, and a join is sent there.
    void SetElsewhere(const std::vector<ListedRoom>& rooms);

private:
    Visitor* Find(Peer& peer);
    protocol::RoomEvent Connect(Peer& peer, protocol::room_request::Connect request);
    void Accept(Visitor& visitor, protocol::RoomRequest request, std::size_t size);

    void Handle(Visitor& visitor, protocol::room_request::Disconnect);
    void Handle(Visitor& visitor, protocol::room_request::JoinLobby request);
    void Handle(Visitor& visitor, protocol::room_request::CreateRoom request);
    void Handle(Visitor& visitor, protocol::room_request::JoinRoom request);
    void Handle(Visitor& visitor, protocol::room_request::JoinRandomRoom request);
    void Handle(Visitor& visitor, protocol::room_request::LeaveRoom);
    void Handle(Visitor& visitor, protocol::room_request::Kick request);
    void Handle(Visitor& visitor, protocol::room_request::ChangeRoom change);
    /// The rest is the room's own business.
    template <class Request>
    void Handle(Visitor& visitor, Request request);

    void EnterLobby(Visitor& visitor, std::string name);
    /// Whether the visitor has left a waiting room too lately to enter another.
    bool IsHeld(const Visitor& visitor) const;
    /// Whether the lease of the server that holds the room has not run out.
    bool IsLeased(const protocol::RoomInfo& room) const;
    static void LeaveLobby(Visitor& visitor);
    void EnterRoom(Visitor& visitor, MatchRoom& room, protocol::RoomProperties properties);
    /// `holdsBack`: whether leaving a waiting room holds him back from others for a while.
    void LeaveRoom(Visitor& visitor, int ticksToComeBack, bool holdsBack = true);
    void Report(const MatchRoom& room, const Visitor& visitor, bool hasLeft) const;
    /// These two destroy the visitor.
    void Forget(Visitor& visitor, int ticksToComeBack, bool holdsBack = true);
    void Eject(Visitor& visitor, protocol::DisconnectCause cause, int ticksToComeBack = 0);

    std::unordered_map<Peer*, Visitor> _visitors;
    /// Since the last tick. By user, so that connecting again brings no new allowance.
    std::unordered_map<std::string, std::size_t> _bytesSent;
    /// Ticks left before each user may enter a waiting room again.
    std::unordered_map<std::string, int> _searchPause;
    /// By version and name.
    std::map<std::pair<std::string, std::string>, Lobby> _lobbies;
    /// The same for the rooms of other servers, by name.
    std::map<std::pair<std::string, std::string>, std::map<std::string, protocol::RoomInfo>> _elsewhere;
    /// When each of those servers' lease runs out, by its address.
    std::map<std::string, std::int64_t> _leases;
};

}  // namespace server
