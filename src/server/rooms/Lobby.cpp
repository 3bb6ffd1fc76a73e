#include "server/rooms/Lobby.h"

#include <algorithm>

namespace server {
namespace {

using namespace protocol;

/// Of the list that a newcomer is sent. A random join looks further.
constexpr std::size_t MostListedRooms = 200;

}  // namespace

MatchRoom* Lobby::Find(const std::string& name) {
    const auto found = _rooms.find(name);
    return found == _rooms.end() ? nullptr : &found->second;
}

MatchRoom* Lobby::FindAtRandom(const room_request::JoinRandomRoom& request, const std::string& userId) {
    const auto found = std::ranges::find_if(_listed, [&](const MatchRoom* room) {
        return room->Matches(request) && !room->Obstacle(userId) && !room->FindUser(userId);
    });
    return found == _listed.end() ? nullptr : *found;
}

MatchRoom& Lobby::Create(RoomOptions options) {
    std::string name = options.Name;
    return _rooms.try_emplace(std::move(name), std::move(options)).first->second;
}

void Lobby::Watch(Visitor& visitor) {
    _watchers.insert(&visitor);
    room_event::RoomList list;
    for (const MatchRoom* room : _listed) {
        if (list.Changed.size() == MostListedRooms) break;
        list.Changed.push_back(room->Info());
    }
    visitor.Tell(list);
}

void Lobby::Refresh(MatchRoom& room) {
    if (!room.IsEmpty()) _retired.erase(room.Name());
    const bool wasListed = std::ranges::find(_listed, &room) != _listed.end();
    if (!room.IsListed() && !wasListed) return;
    if (!room.IsListed()) std::erase(_listed, &room);
    if (!wasListed) _listed.push_back(&room);

    const std::string change = Encode(room_event::RoomList{{room.Info()}});
    for (const Visitor* watcher : _watchers) watcher->Tell(change);
}

void Lobby::Retire(MatchRoom& room, int ticks) {
    if (ticks > 0) {
        _retired[room.Name()] = ticks;
    } else {
        _rooms.erase(_rooms.find(room.Name()));
    }
}

void Lobby::Tick() {
    for (auto& [name, ticks] : _retired) {
        if (--ticks == 0) _rooms.erase(name);
    }
    std::erase_if(_retired, [](const auto& entry) { return entry.second == 0; });
}

}  // namespace server
