/*
 * Turns the frames of each connection into actions on lobbies and rooms. Connect makes a Visitor
 * for the connection and puts him in a lobby; later requests are charged against his user's
 * allowance for the tick and then go to a handler here or on to his room. Rooms and lobbies hold
 * pointers to visitors, so each way out ends in Forget, which leaves the room, then the lobby,
 * then destroys the Visitor. After Eject or Forget the reference must not be used again. Rooms on
 * other servers come in through SetElsewhere, and a joiner is sent there only while that server's
 * lease runs.
 */
#include "server/rooms/RoomService.h"

#include <chrono>
#include <utility>

#include "records/PlayerBasicInfo.h"
#include "server/accounts/Secrets.h"

namespace server {
namespace {

using namespace protocol;

// Also the limit for codes, app versions and lobby names.
constexpr std::size_t LongestName = 64;
constexpr std::size_t LongestNickName = 1024;

// In one tick. A device in a match sends under a twentieth of the first.
constexpr std::size_t BytesBeforeStreamsAreDropped = 1024 * 1024;
// The margin is for requests other than streams, which are no longer taken or charged once the
// first limit is passed.
constexpr std::size_t BytesBeforeEjection = BytesBeforeStreamsAreDropped + 256 * 1024;
/// A short request costs as much work as one of this size.
constexpr std::size_t LeastCharge = 256;
/// A few bytes ask for a whole list of rooms, or a room's whole buffer.
constexpr std::size_t JoiningCharge = 16 * 1024;

// A join of 100 bytes counts as 16 KiB and a call of 100 bytes as 256. Joins alone reach the
// ejection limit of 1280 KiB at the 80th in a tick, and the 81st goes over it.
std::size_t ChargeFor(const RoomRequest& request, std::size_t size) {
    using namespace room_request;
    const bool joins = std::holds_alternative<JoinLobby>(request) ||
                       std::holds_alternative<JoinRoom>(request) ||
                       std::holds_alternative<JoinRandomRoom>(request);
    return std::max(size, joins ? JoiningCharge : LeastCharge);
}

// The nickname is JSON that carries a user id of its own and is shown to the other members, so it
// must name the connection's user as well. A connection without a user fails.
bool NamesUser(const room_request::Connect& request, const std::string& userId) {
    const auto info = base::FromJson<Pelvar::PlayerBasicInfo>(request.NickName);
    return !userId.empty() && request.UserId == userId && info && info->UserId == userId;
}

// A limit of 0 is allowed and stands for MostMembers. Fewer than 64 expected users leave a place
// for one more under that limit.
bool IsSound(const RoomOptions& options) {
    return options.Name.size() <= LongestName && options.Code.size() <= LongestName &&
           options.MaxPlayers >= 0 && options.MaxPlayers <= MatchRoom::MostMembers &&
           std::ssize(options.ExpectedUsers) < MatchRoom::MostMembers;
}

void Refuse(const Visitor& visitor, RoomError code) {
    const auto message = [code] {
        switch (code) {
            case RoomError::NoMatch: return "No open room matches.";
            case RoomError::NoSuchRoom: return "There is no such room.";
            case RoomError::Full: return "The room is full.";
            case RoomError::Closed: return "The room is closed.";
            case RoomError::NameTaken: return "A room has that name already.";
            case RoomError::WrongCode: return "The room's code is wrong.";
            default: return "The request is not allowed.";
        }
    };
    visitor.Tell(room_event::JoinFailed{code, message()});
}

// Wall-clock time, because the ends of leases are given in milliseconds since 1970 by other
// servers.
std::int64_t SystemMilliseconds() {
    return std::chrono::system_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
}

// Travels as a failed join that also carries the server and the room's name, so that the game can
// join there by name.
void SendElsewhere(const Visitor& visitor, const RoomInfo& room) {
    visitor.Tell(room_event::JoinFailed{RoomError::Elsewhere, "The room is on another server.", room.Server,
                                        room.Name});
}

}  // namespace

// Null until the connection has sent an accepted Connect, and again once its visitor is forgotten.
Visitor* RoomService::Find(Peer& peer) {
    const auto found = _visitors.find(&peer);
    return found == _visitors.end() ? nullptr : &found->second;
}

void RoomService::OnFrame(Peer& peer, const Frame& frame) {
    // An oversized frame is not decoded and counts as unreadable, which costs a visitor his place;
    // from a connection without a visitor it just gets an empty answer.
    auto request =
        frame.Payload.size() <= MaxRoomRequestBytes ? DecodeRoomRequest(frame.Payload) : std::nullopt;
    if (auto* connect = request ? std::get_if<room_request::Connect>(&*request) : nullptr) {
        return peer.Answer(frame, Encode(Connect(peer, std::move(*connect))));
    }
    if (Visitor* visitor = Find(peer); visitor && request) {
        Accept(*visitor, std::move(*request), frame.Payload.size());
    } else if (visitor) {
        Eject(*visitor, DisconnectCause::Refused);
    }
    // Answers through the connection, since the visitor may have been destroyed while his request
    // was handled.
    peer.Answer(frame, {});
}

void RoomService::OnUserChanged(Peer& peer, const std::string&) {
    // The visitor carries the old user's id and nickname, so he must connect anew.
    if (Visitor* visitor = Find(peer)) Eject(*visitor, DisconnectCause::Refused);
}

void RoomService::OnClosed(Peer& peer) {
    // A room that this empties is kept for a while, as a lost connection is often followed by a
    // return.
    if (Visitor* visitor = Find(peer)) Forget(*visitor, TicksToComeBack);
}

void RoomService::Tick() {
    _bytesSent.clear();
    for (auto& [userId, ticks] : _searchPause) --ticks;
    std::erase_if(_searchPause, [](const auto& entry) { return entry.second <= 0; });
    // Lobbies tick before the unused ones are erased, so a lobby whose last room runs out now goes
    // in the same tick.
    for (auto& [key, lobby] : _lobbies) lobby.Tick();
    std::erase_if(_lobbies, [](const auto& entry) { return entry.second.IsUnused(); });
}

bool RoomService::IsInRoom(const Peer& peer, const std::string& roomName) const {
    // The map's keys are pointers to non-const; the cast serves the lookup and changes nothing.
    const auto found = _visitors.find(const_cast<Peer*>(&peer));
    return found != _visitors.end() && found->second.Room && found->second.Room->Name() == roomName;
}

RoomEvent RoomService::Connect(Peer& peer, room_request::Connect request) {
    // The earlier visitor goes before the checks, so a refused second Connect leaves the
    // connection with none.
    if (Visitor* earlier = Find(peer)) Forget(*earlier, 0);
    if (request.AppVersion.size() > LongestName || request.NickName.size() > LongestNickName ||
        !NamesUser(request, peer.UserId()) || peer.IsBanned()) {
        return room_event::Disconnected{DisconnectCause::Refused};
    }
    const RoomPlayer player{.UserId = peer.UserId(), .NickName = std::move(request.NickName)};
    // From here on a visitor has a lobby as long as he lives, which is why the handlers use it
    // unchecked. He is sent no list until he asks for it with JoinLobby.
    EnterLobby(_visitors.emplace(&peer, Visitor{peer, std::move(request.AppVersion), player}).first->second,
               {});
    return room_event::Connected{};
}

// A flood would otherwise fill the queues of the others in the room, and they would be the ones dropped.
void RoomService::Accept(Visitor& visitor, RoomRequest request, std::size_t size) {
    const bool isStream = std::holds_alternative<room_request::Stream>(request);
    // Counted by user, so that several connections of one user share the allowance.
    std::size_t& sent = _bytesSent[visitor.Player.UserId];
    if (isStream && sent > BytesBeforeStreamsAreDropped) return;
    // Charged before the second check, so the request that crosses the limit is not carried out.
    sent += ChargeFor(request, size);
    if (sent > BytesBeforeEjection) return Eject(visitor, DisconnectCause::Refused);
    std::visit([&](auto& message) { Handle(visitor, std::move(message)); }, request);
}

// Takes the kinds that have no handler of their own here and passes them to the visitor's room, or
// drops them if he is in none. Connect is left out because OnFrame deals with it and a room has no
// handler for it.
template <class Request>
void RoomService::Handle(Visitor& visitor, Request request) {
    if constexpr (!std::is_same_v<Request, room_request::Connect>) {
        if (visitor.Room) visitor.Room->Handle(visitor, std::move(request));
    }
}

void RoomService::Handle(Visitor& visitor, room_request::Disconnect) {
    // He left on purpose, so a room that this empties is destroyed at once.
    Forget(visitor, 0);
}

void RoomService::Handle(Visitor& visitor, room_request::JoinLobby request) {
    if (visitor.Room || request.Name.size() > LongestName) return Eject(visitor, DisconnectCause::Refused);
    LeaveLobby(visitor);
    EnterLobby(visitor, std::move(request.Name));
    // The confirmation goes out before Watch sends the list.
    visitor.Tell(room_event::JoinedLobby{});
    visitor.Lobby->Watch(visitor);
}

void RoomService::Handle(Visitor& visitor, room_request::CreateRoom request) {
    RoomOptions& options = request.Options;
    if (visitor.Room || !IsSound(options)) return Refuse(visitor, RoomError::Refused);
    // Two who search at the same moment both find nothing, and would each wait in a room of his own.
    if (visitor.FailedSearch && options.Name.empty() && options.IsVisible) {
        // The search that failed is made again, now that another's room may be there. If it finds
        // one, the options are dropped and he enters that room instead.
        if (MatchRoom* room = visitor.Lobby->FindAtRandom(*visitor.FailedSearch, visitor.Player.UserId)) {
            return EnterRoom(visitor, *room, std::move(request.PlayerProperties));
        }
    }
    // A room that was never listed is open to anyone who knows its name.
    if (options.Name.empty()) options.Name = RandomText(20);
    // Names must be unique here and among the rooms known from other servers, since both are
    // joined by name.
    if (visitor.Lobby->Find(options.Name) || visitor.Lobby->FindElsewhere(options.Name))
        return Refuse(visitor, RoomError::NameTaken);
    EnterRoom(visitor, visitor.Lobby->Create(std::move(options)), std::move(request.PlayerProperties));
}

// The code is checked before the obstacles, so one who does not have it is not told whether the
// room is full or closed.
void RoomService::Handle(Visitor& visitor, room_request::JoinRoom request) {
    if (visitor.Room) return Refuse(visitor, RoomError::Refused);
    MatchRoom* room = visitor.Lobby->Find(request.Name);
    if (const RoomInfo* there = room ? nullptr : visitor.Lobby->FindElsewhere(request.Name);
        there && IsLeased(*there))
        return SendElsewhere(visitor, *there);
    if (!room) return Refuse(visitor, RoomError::NoSuchRoom);
    if (!room->TakesCode(visitor.Player.UserId, request.Code)) return Refuse(visitor, RoomError::WrongCode);
    // By name as at random: else one could walk through the waiting rooms read off the list.
    if (IsHeld(visitor) && room->IsListed() && !room->Knows(visitor.Player.UserId))
        return Refuse(visitor, RoomError::Refused);
    if (const auto obstacle = room->Obstacle(visitor.Player.UserId)) return Refuse(visitor, *obstacle);
    // A player can be back before his old connection is known to be dead.
    if (Visitor* earlier = room->FindUser(visitor.Player.UserId)) {
        // If he was alone in the room, this empties it. The ticks then keep it alive, where 0
        // would destroy the room that he is about to enter; entering it stops the countdown.
        Eject(*earlier, DisconnectCause::Kicked, TicksToComeBack);
    }
    EnterRoom(visitor, *room, std::move(request.PlayerProperties));
}

void RoomService::Handle(Visitor& visitor, room_request::JoinRandomRoom request) {
    if (visitor.Room) return Refuse(visitor, RoomError::Refused);
    // As if nobody waited: the game then opens a room of its own, which others may join.
    if (IsHeld(visitor)) return Refuse(visitor, RoomError::NoMatch);
    // Rooms of this server come first, as joining them needs no second connection.
    if (MatchRoom* room = visitor.Lobby->FindAtRandom(request, visitor.Player.UserId))
        return EnterRoom(visitor, *room, std::move(request.PlayerProperties));
    if (const RoomInfo* there = visitor.Lobby->FindElsewhereAtRandom(request); there && IsLeased(*there))
        return SendElsewhere(visitor, *there);
    // Kept for CreateRoom, which tries it once more; entering a room clears it. The request is
    // moved only here because both searches above read it.
    visitor.FailedSearch = std::move(request);
    Refuse(visitor, RoomError::NoMatch);
}

void RoomService::Handle(Visitor& visitor, room_request::LeaveRoom) {
    // Without ticks, so a room left empty by choice does not linger.
    LeaveRoom(visitor, 0);
    visitor.Tell(room_event::LeftRoom{});
}

void RoomService::Handle(Visitor& visitor, room_request::Kick request) {
    if (!visitor.Room || !visitor.Room->IsMaster(visitor)) return;
    if (Visitor* unwanted = visitor.Room->FindActor(request.Actor)) {
        // Expelled first: the user id belongs to the visitor whom Eject destroys. Unless he is an
        // expected user, the room no longer knows him.
        visitor.Room->Expel(unwanted->Player.UserId);
        Eject(*unwanted, DisconnectCause::Kicked);
    }
}

void RoomService::Handle(Visitor& visitor, room_request::ChangeRoom change) {
    if (!visitor.Room || !visitor.Room->IsMaster(visitor)) return;
    visitor.Room->Handle(visitor, std::move(change));
    // The visibility or a property shown in the lobby may have changed.
    visitor.Lobby->Refresh(*visitor.Room);
}

void RoomService::EnterLobby(Visitor& visitor, std::string name) {
    std::pair key{visitor.AppVersion, std::move(name)};
    const auto [lobby, isNew] = _lobbies.try_emplace(key, key.second);
    // SetElsewhere reaches the lobbies that exist at the time, so a new one has to be given the
    // latest snapshot here, before anyone watches it.
    if (const auto rooms = _elsewhere.find(key); isNew && rooms != _elsewhere.end())
        lobby->second.SetElsewhere(rooms->second);
    visitor.Lobby = &lobby->second;
    // The count keeps Tick from erasing a lobby that visitors still point to.
    ++visitor.Lobby->Visitors;
}

std::vector<ListedRoom> RoomService::Directory() const {
    std::vector<ListedRoom> rooms;
    for (const auto& [key, lobby] : _lobbies) {
        for (RoomInfo& info : lobby.Directory()) rooms.push_back({key.first, key.second, std::move(info)});
    }
    return rooms;
}

void RoomService::SetElsewhere(const std::vector<ListedRoom>& rooms) {
    decltype(_elsewhere) elsewhere;
    _leases.clear();
    for (const ListedRoom& room : rooms) {
        // Grouped by version and lobby as the lobbies themselves are, with the room's name as the
        // inner key.
        elsewhere[{room.AppVersion, room.Lobby}][room.Info.Name] = room.Info;
        _leases[room.Info.Server] = room.LeaseEnds;
    }
    for (auto& [key, lobby] : _lobbies) {
        const auto found = elsewhere.find(key);
        // A lobby without rooms elsewhere gets an empty map, so that its watchers are told of
        // those that have gone.
        lobby.SetElsewhere(found == elsewhere.end() ? std::map<std::string, RoomInfo>{} : found->second);
    }
    // Keeps also the rooms of lobbies that nobody has opened here yet, for EnterLobby to find.
    _elsewhere = std::move(elsewhere);
}

bool RoomService::IsHeld(const Visitor& visitor) const {
    // Being in the map is enough, as Tick removes an entry when its ticks run out.
    return _searchPause.contains(visitor.Player.UserId);
}

bool RoomService::IsLeased(const RoomInfo& room) const {
    // The list is replaced at each exchange of the rooms, which may be held up for longer than a lease.
    const auto lease = _leases.find(room.Server);
    // A server without a known lease counts as gone.
    return lease != _leases.end() && SystemMilliseconds() < lease->second;
}

// The visitor's pointer still leads to the old lobby afterwards, so the caller must enter another
// or destroy him.
void RoomService::LeaveLobby(Visitor& visitor) {
    visitor.Lobby->StopWatching(visitor);
    --visitor.Lobby->Visitors;
}

void RoomService::EnterRoom(Visitor& visitor, MatchRoom& room, RoomProperties properties) {
    // Set before Admit, which sends the player's properties to the others and to himself.
    visitor.Player.Properties = std::move(properties);
    visitor.FailedSearch.reset();
    visitor.Lobby->StopWatching(visitor);
    Report(room, visitor, false);
    room.Admit(visitor);
    // A new room has a member only after Admit, so this is what first puts it on the list.
    visitor.Lobby->Refresh(room);
}

void RoomService::LeaveRoom(Visitor& visitor, int ticksToComeBack, bool holdsBack) {
    MatchRoom* room = visitor.Room;
    if (!room) return;
    Report(*room, visitor, true);
    // The checks below look at the room without him: if he was the last, it is no longer listed
    // and he is not held back.
    room->Remove(visitor);
    // Only one who leaves a waiting room that others may still find is held back, however he came in: the
    // lobby hides a room whose match has begun, and one who leaves it after the match looks again at once.
    if (holdsBack && room->IsListed() && !room->Obstacle(visitor.Player.UserId))
        _searchPause[visitor.Player.UserId] = TicksBeforeSearchingAgain;
    // Must come before Retire: it takes the room's pointer off the list, and Retire with 0 ticks
    // destroys the room.
    visitor.Lobby->Refresh(*room);
    if (room->IsEmpty()) visitor.Lobby->Retire(*room, ticksToComeBack);
}

void RoomService::Report(const MatchRoom& room, const Visitor& visitor, bool hasLeft) const {
    // Nothing is reported unless a receiver has been set.
    if (OnSitting) OnSitting(room.SittingOf(visitor.Player.UserId, hasLeft), visitor.Socket);
}

void RoomService::Forget(Visitor& visitor, int ticksToComeBack, bool holdsBack) {
    // The room comes first, as leaving it still refreshes the visitor's lobby.
    LeaveRoom(visitor, ticksToComeBack, holdsBack);
    LeaveLobby(visitor);
    _visitors.erase(&visitor.Socket);
}

void RoomService::Eject(Visitor& visitor, DisconnectCause cause, int ticksToComeBack) {
    // Told first, while the visitor still exists.
    visitor.Tell(room_event::Disconnected{cause});
    // One who was sent out did not choose to leave.
    Forget(visitor, ticksToComeBack, cause != DisconnectCause::Kicked);
}

}  // namespace server
