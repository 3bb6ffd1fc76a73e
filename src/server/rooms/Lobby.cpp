/*
 * Holds the rooms of one lobby by name and keeps the visitors who watch it up to date. A room is
 * created unlisted and enters the list through Refresh once it has a member and is visible; each
 * later Refresh sends the watchers its new state or its removal. The list holds pointers into the
 * map of rooms, so an emptied room must go through Refresh before Retire may destroy it. Rooms of
 * other servers are a separate snapshot, replaced as a whole, and watchers are sent the
 * differences.
 */
#include "server/rooms/Lobby.h"

#include <algorithm>

#include "protocol/rooms/GameType.h"

namespace server {
namespace {

using namespace protocol;

/// Of the list that a newcomer is sent. A random join looks further.
constexpr std::size_t MostListedRooms = 200;

// Compares what a watcher would be sent, so a difference that the encoding does not carry causes
// no message.
bool IsSame(const RoomInfo& left, const RoomInfo& right) {
    return Encode(room_event::RoomList{{left}}) == Encode(room_event::RoomList{{right}});
}

}  // namespace

Lobby::Lobby(std::string_view name)
    : _numbering(name == protocol::VipLobby ? MatchRoom::Numbering::Vip : MatchRoom::Numbering::Public) {}

MatchRoom* Lobby::Find(const std::string& name) {
    const auto found = _rooms.find(name);
    return found == _rooms.end() ? nullptr : &found->second;
}

MatchRoom* Lobby::FindAtRandom(const room_request::JoinRandomRoom& request, const std::string& userId) {
    // The list is in order of listing, so the first hit has waited longest. A room where the user
    // still has another connection is skipped.
    const auto found = std::ranges::find_if(_listed, [&](const MatchRoom* room) {
        return room->Matches(request) && !room->Obstacle(userId) && !room->FindUser(userId);
    });
    return found == _listed.end() ? nullptr : *found;
}

MatchRoom& Lobby::Create(RoomOptions options) {
    // The name is copied first because the options, which contain it, are moved into the room by
    // the same call.
    std::string name = options.Name;
    return _rooms.try_emplace(std::move(name), std::move(options), _numbering).first->second;
}

// Rooms of this server fill the list first, and those of others take what is left of the 200
// places. Later changes are sent whether or not the room was in that first list.
void Lobby::Watch(Visitor& visitor) {
    _watchers.insert(&visitor);
    room_event::RoomList list;
    for (const MatchRoom* room : _listed) {
        if (list.Changed.size() == MostListedRooms) break;
        list.Changed.push_back(room->Info());
    }
    for (const auto& [name, info] : _elsewhere) {
        if (list.Changed.size() == MostListedRooms) break;
        if (!info.RemovedFromList) list.Changed.push_back(info);
    }
    visitor.Tell(list);
}

void Lobby::Refresh(MatchRoom& room) {
    // Someone came back in time, so the countdown must stop, or Tick would destroy a room with
    // members in it.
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

void Lobby::SetElsewhere(std::map<std::string, RoomInfo> rooms) {
    room_event::RoomList changes;
    for (const auto& [name, info] : rooms) {
        const auto before = _elsewhere.find(name);
        const bool wasListed = before != _elsewhere.end() && !before->second.RemovedFromList;
        // A room now hidden is reported if it was listed; a room now listed is reported if it is
        // new to the list or has changed. Hidden before and after gives no message.
        if (info.RemovedFromList ? wasListed : !wasListed || !IsSame(before->second, info))
            changes.Changed.push_back(info.RemovedFromList ? RoomInfo{.Name = name, .RemovedFromList = true}
                                                           : info);
    }
    for (const auto& [name, info] : _elsewhere) {
        if (!info.RemovedFromList && !rooms.contains(name))
            changes.Changed.push_back({.Name = name, .RemovedFromList = true});
    }
    // Replaced only after both loops, which compare the new rooms with the old.
    _elsewhere = std::move(rooms);
    if (changes.Changed.empty()) return;
    const std::string change = Encode(changes);
    for (const Visitor* watcher : _watchers) watcher->Tell(change);
}

const RoomInfo* Lobby::FindElsewhere(const std::string& name) const {
    const auto found = _elsewhere.find(name);
    return found == _elsewhere.end() ? nullptr : &found->second;
}

const RoomInfo* Lobby::FindElsewhereAtRandom(const room_request::JoinRandomRoom& request) const {
    for (const auto& [name, info] : _elsewhere) {
        if (info.RemovedFromList || !info.IsOpen || info.HasCode) continue;
        // A limit of 0 means none: a room with 4 of 4 is skipped, one with 4 and no limit is not.
        if (info.MaxPlayers != 0 && info.PlayerCount >= info.MaxPlayers) continue;
        if (request.MaxPlayers != 0 && request.MaxPlayers != info.MaxPlayers) continue;
        // Only what the lobby may see is listed, and a random join filters on nothing else.
        const bool matches = std::ranges::all_of(request.Expected, [&](const auto& expected) {
            const auto found = info.Properties.find(expected.first);
            return found != info.Properties.end() && found->second == expected.second;
        });
        if (matches) return &info;
    }
    return nullptr;
}

std::vector<RoomInfo> Lobby::Directory() const {
    std::vector<RoomInfo> rooms;
    // Hidden and empty rooms are included, reduced to a name and the removed flag, so that other
    // servers can still find them by name.
    for (const auto& [name, room] : _rooms) rooms.push_back(room.Info());
    return rooms;
}

void Lobby::Tick() {
    for (auto& [name, ticks] : _retired) {
        // The room goes now and its entry after the loop, since erasing from the map being walked
        // would break the iteration.
        if (--ticks == 0) _rooms.erase(name);
    }
    std::erase_if(_retired, [](const auto& entry) { return entry.second == 0; });
}

}  // namespace server
