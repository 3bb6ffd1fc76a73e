#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "server/rooms/MatchRoom.h"

namespace server {

/// The rooms in which the visitors of one version and one lobby name meet, and the list of them.
class Lobby {
public:
    explicit Lobby(std::string_view name);

    /// How many visitors have this as their lobby.
    int Visitors = 0;

    bool IsUnused() const { return Visitors == 0 && _rooms.empty(); }
    MatchRoom* Find(const std::string& name);
    /// The room that has waited longest among those that the user may join at random.
    MatchRoom* FindAtRandom(const protocol::room_request::JoinRandomRoom& request, const std::string& userId);
    /// The name must be free.
    MatchRoom& Create(protocol::RoomOptions options);

    /// Sends the list now, and its changes from then on.
    void Watch(Visitor& visitor);
    void StopWatching(Visitor& visitor) { _watchers.erase(&visitor); }

    /// Call after a room's members, flags or properties have changed.
    void Refresh(MatchRoom& room);
    /// Keeps an empty room for that many ticks, in which someone may come back to it by name.
    void Retire(MatchRoom& room, int ticks);
    void Tick();

    /// The rooms that other servers hold in this lobby, by name, each naming its server. Tells the watchers
    /// what has changed.
    void SetElsewhere(std::map<std::string, protocol::RoomInfo> rooms);
    const protocol::RoomInfo* FindElsewhere(const std::string& name) const;
    /// A listed room of another server that a random join may be sent to.
    const protocol::RoomInfo* FindElsewhereAtRandom(
        const protocol::room_request::JoinRandomRoom& request) const;
    /// The rooms here, as the other servers are told of them.
    std::vector<protocol::RoomInfo> Directory() const;

private:
    /// How the game types of its rooms are numbered.
    MatchRoom::Numbering _numbering;
    std::map<std::string, MatchRoom> _rooms;
    /// The oldest first.
    std::vector<MatchRoom*> _listed;
    /// The ticks that each has left.
    std::map<std::string, int> _retired;
    std::set<Visitor*> _watchers;
    std::map<std::string, protocol::RoomInfo> _elsewhere;
};

}  // namespace server
