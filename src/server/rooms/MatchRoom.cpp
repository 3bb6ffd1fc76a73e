/*
 * Runs one room: it decides who may enter, numbers the members, relays what they send and replays
 * the buffered part to later joiners. Callers ask TakesCode and Obstacle before Admit, which does
 * not check again. Admit and Remove maintain the member list, the master and the buffer together,
 * so that while the room has members, the master is one of them. Messages are encoded once and
 * sent to the members as the same bytes.
 */
#include "server/rooms/MatchRoom.h"

#include <algorithm>

#include "protocol/rooms/GameType.h"
#include "server/accounts/Secrets.h"

namespace server {
namespace {

using namespace protocol;

// A replay must fit a joiner's queue, and no member may use up the others' share.
constexpr std::size_t MostBufferedBytes = 1024 * 1024;
constexpr std::size_t MostBufferedBytesOfOne = 128 * 1024;

/// Merges unless the result would be too large to have been sent in one request.
bool TryMerge(RoomProperties& properties, const RoomProperties& changed) {
    // The merge is made on a copy, so a refusal leaves the properties as they were. Many small
    // changes thus cannot add up to more than one request may hold.
    room_request::ChangePlayer merged{properties};
    Merge(merged.Properties, changed);
    if (Encode(RoomRequest(merged)).size() > MaxRoomRequestBytes) return false;
    properties = std::move(merged.Properties);
    return true;
}

/// Rooms live for minutes, and only the name that a client chose could come back.
constexpr std::size_t IdLength = 20;
/// Long enough that nobody guesses it in a room's life.
constexpr std::size_t GrantLength = 20;
/// A four-digit code is found in a few thousand tries, and nobody mistypes it this often.
constexpr int MostWrongCodes = 5;
/// Guessers with any number of accounts find a room's code once in some 900 rooms. The grant, which cannot
/// be guessed, still lets in those who were invited.
constexpr int MostWrongCodesInAll = 10;

}  // namespace

// The grant depends on the stored options, which are declared before it in the class and so are
// initialised first.
MatchRoom::MatchRoom(RoomOptions options, Numbering numbering)
    : _id(RandomText(IdLength)),
      _options(std::move(options)),
      _numbering(numbering),
      _grant(_options.Code.empty() ? "" : RandomText(GrantLength)) {}

Sitting MatchRoom::SittingOf(const std::string& userId, bool hasLeft) const {
    Sitting sitting{.UserId = userId,
                    .RoomId = _id,
                    .Seats = _options.MaxPlayers,
                    .GameType = FindProperty<int>(_options.Properties, GameTypeProperty),
                    .HasLeft = hasLeft};
    // The store's side reads every room by the public numbering. A VIP room sets no limit of members, so
    // its game gives the seats.
    if (_numbering == Numbering::Vip && sitting.GameType) {
        const auto type = FromVip(*sitting.GameType);
        // A VIP number without a public counterpart is reported as no game type, not passed on
        // under the wrong numbering.
        sitting.GameType = type ? std::optional(static_cast<int>(*type)) : std::nullopt;
        if (type && sitting.Seats == 0) sitting.Seats = SeatsOf(*type);
    }
    return sitting;
}

Visitor* MatchRoom::FindActor(int actor) const {
    const auto found = std::ranges::find(_members, actor, &Visitor::Actor);
    return found == _members.end() ? nullptr : *found;
}

Visitor* MatchRoom::FindUser(const std::string& userId) const {
    const auto found =
        std::ranges::find(_members, userId, [](const Visitor* v) -> auto& { return v->Player.UserId; });
    return found == _members.end() ? nullptr : *found;
}

bool MatchRoom::IsLobbyProperty(const std::string& key) const {
    return std::ranges::count(_options.LobbyProperties, key) > 0;
}

RoomInfo MatchRoom::Info() const {
    // A hidden or empty room gives away its name and nothing else, which is also the form that
    // takes it off a watcher's list.
    if (!IsListed()) return {.Name = Name(), .RemovedFromList = true};
    RoomInfo info{Name(), static_cast<int>(_members.size()), _options.MaxPlayers, _options.IsOpen};
    info.HasCode = HasCode();
    for (const auto& property : _options.Properties) {
        // Other properties stay among the members. Of the code, the list tells only that there is
        // one.
        if (IsLobbyProperty(property.first)) info.Properties.insert(property);
    }
    return info;
}

Room MatchRoom::State() const {
    Room state{
        Name(), _options.MaxPlayers, _options.IsVisible, _options.IsOpen, _options.Properties, {}, _master,
        _grant};
    for (const Visitor* member : _members) state.Players.push_back(member->Player);
    return state;
}

bool MatchRoom::Matches(const room_request::JoinRandomRoom& request) const {
    // A room with a code is for those who were given it.
    if (HasCode()) return false;
    if (request.MaxPlayers != 0 && request.MaxPlayers != _options.MaxPlayers) return false;
    return std::ranges::all_of(request.Expected, [this](const auto& expected) {
        const auto found = _options.Properties.find(expected.first);
        // A property that the lobby may not see counts as no match even if its value is right, as
        // the searcher could not have read it off the list.
        return found != _options.Properties.end() && found->second == expected.second &&
               IsLobbyProperty(expected.first);
    });
}

std::optional<RoomError> MatchRoom::Obstacle(const std::string& userId) const {
    if (!_options.IsOpen || (_insiders && std::ranges::count(*_insiders, userId) == 0))
        return RoomError::Closed;
    // Expected users who are absent hold a place, also after they have been in and left. With a
    // limit of 4, two members and one absent expected user make 3, so a stranger gets in; with two
    // absent ones it is 4 and he finds the room full, while either of the two still gets in.
    const auto held = std::ranges::count_if(_options.ExpectedUsers, [&](const std::string& expected) {
        return expected != userId && !FindUser(expected);
    });
    const auto taken = std::ssize(_members) - (FindUser(userId) ? 1 : 0) + held;
    if (taken >= (_options.MaxPlayers > 0 ? _options.MaxPlayers : MostMembers)) return RoomError::Full;
    return std::nullopt;
}

bool MatchRoom::Knows(const std::string& userId) const {
    return _formerMembers.contains(userId) || std::ranges::count(_options.ExpectedUsers, userId) > 0;
}

// Those whom the room knows pass without a count. After five wrong tries a user is refused even
// with the right code or the grant. After ten in all, say five each from two users, the right code
// fails for a third and counts as wrong, but the grant still works for him. A right answer resets
// neither count.
bool MatchRoom::TakesCode(const std::string& userId, const std::string& code) {
    if (!HasCode() || Knows(userId)) return true;
    int& wrong = _wrongCodes[userId];
    if (wrong < MostWrongCodes &&
        (code == _grant || (code == _options.Code && _wrongCodesInAll < MostWrongCodesInAll)))
        return true;
    wrong = std::min(wrong + 1, MostWrongCodes);
    _wrongCodesInAll = std::min(_wrongCodesInAll + 1, MostWrongCodesInAll);
    return false;
}

void MatchRoom::Admit(Visitor& visitor) {
    _formerMembers.insert(visitor.Player.UserId);
    visitor.Room = this;
    // Numbers start at 1 and are not reused, which leaves 0 free to mark objects of the room in
    // the buffer.
    visitor.Player.ActorNumber = ++_lastActor;
    if (IsEmpty()) _master = visitor.Actor();
    // Sent before the newcomer joins the list, so that the others hear of him but he does not hear
    // of himself.
    Broadcast(room_event::PlayerEntered{visitor.Player});
    _members.push_back(&visitor);

    // The state goes first, because the replayed events refer to a room and to actors that he must
    // know by then.
    visitor.Tell(room_event::JoinedRoom{State(), visitor.Actor()});
    for (const Buffered& entry : _buffer) visitor.Tell(entry.Event);
}

void MatchRoom::Remove(Visitor& visitor) {
    // The number is taken out first, since the buffer, the master check and the message below
    // still need it after the visitor has lost it.
    const int actor = std::exchange(visitor.Player.ActorNumber, -1);
    visitor.Room = nullptr;
    std::erase(_members, &visitor);
    std::erase_if(_buffer, [actor](const Buffered& entry) { return entry.Owner == actor; });
    // The front member has been in longest: if 2 leaves as master of 2, 3 and 5, then 3 takes
    // over. In an emptied room the old number stays until Admit names the next one to enter.
    if (actor == _master && !IsEmpty()) _master = _members.front()->Actor();
    Broadcast(room_event::PlayerLeft{actor, _master});
}

void MatchRoom::Handle(Visitor& sender, room_request::ChangeRoom change) {
    // A change whose properties do not fit is dropped whole, with its flags.
    if (!TryMerge(_options.Properties, change.Properties)) return;
    if (change.IsVisible) SetVisible(*change.IsVisible);
    _options.IsOpen = change.IsOpen.value_or(_options.IsOpen);
    Broadcast(room_event::RoomChanged{sender.Actor(), std::move(change)}, &sender);
}

// Anyone may have read the name off the list, and could take the place of a player who has dropped out.
void MatchRoom::SetVisible(bool visible) {
    // Hiding a hidden room again must not renew the list of insiders. On the first hiding it is
    // fixed as the expected users and the present members; showing the room again lifts the
    // restriction.
    if (std::exchange(_options.IsVisible, visible) == visible) return;
    if (visible) return _insiders.reset();
    _insiders = _options.ExpectedUsers;
    for (const Visitor* member : _members) _insiders->push_back(member->Player.UserId);
}

void MatchRoom::Handle(Visitor& sender, room_request::ChangePlayer change) {
    if (!TryMerge(sender.Player.Properties, change.Properties)) return;
    Broadcast(room_event::PlayerChanged{sender.Actor(), std::move(change.Properties)}, &sender);
}

void MatchRoom::Handle(Visitor& sender, room_request::SetMaster request) {
    // The new master must be a member, which is what lets a call to the master go out without a
    // null check.
    if (!IsMaster(sender) || !FindActor(request.Actor)) return;
    _master = request.Actor;
    Broadcast(room_event::MasterChanged{_master});
}

void MatchRoom::Handle(Visitor& sender, room_request::Call call) {
    // Read before the call is moved into the event.
    const CallTarget target = call.Target;
    room_event::Called event{sender.Actor(), std::move(call)};
    if (target == CallTarget::MasterClient) return FindActor(_master)->Tell(event);

    const bool viaServer = target == CallTarget::AllViaServer || target == CallTarget::AllBufferedViaServer;
    // Through the server, the sender gets his own call back in the same order as the others; with
    // other targets he is left out.
    Broadcast(event, viaServer ? nullptr : &sender);
    if (target != CallTarget::AllBuffered && target != CallTarget::AllBufferedViaServer) return;
    // Marked after the live broadcast, so that only later joiners see it as a replay.
    event.Replayed = true;
    Keep(sender.Actor(), event);
}

void MatchRoom::Handle(Visitor& sender, room_request::Instantiate object) {
    if (object.OwnedByRoom && !IsMaster(sender)) return;
    room_event::Instantiated event{sender.Actor(), std::move(object)};
    Broadcast(event, &sender);
    event.Replayed = true;
    // Owner 0 matches no actor, so the room's objects outlast the master who made them, while a
    // member's own leave the buffer with him.
    Keep(event.Object.OwnedByRoom ? 0 : sender.Actor(), event);
}

void MatchRoom::Handle(Visitor& sender, room_request::Stream record) {
    // Not buffered: a later joiner gets the next records, not the past ones.
    Broadcast(room_event::Streamed{sender.Actor(), std::move(record)}, &sender);
}

void MatchRoom::Broadcast(const RoomEvent& event, const Visitor* except) const {
    const std::string bytes = Encode(event);
    for (const Visitor* member : _members) {
        if (member != except) member->Tell(bytes);
    }
}

void MatchRoom::Keep(int owner, const RoomEvent& event) {
    std::string bytes = Encode(event);
    std::size_t all = bytes.size();
    std::size_t own = bytes.size();
    for (const Buffered& entry : _buffer) {
        all += entry.Event.size();
        if (entry.Owner == owner) own += entry.Event.size();
    }
    // What does not fit has already been sent live and is merely not replayed; older entries are
    // not pushed out for it. An owner with 120 KiB may add 8 KiB but not 10. The room's objects
    // share one such allowance as owner 0.
    if (all <= MostBufferedBytes && own <= MostBufferedBytesOfOne)
        _buffer.push_back({owner, std::move(bytes)});
}

}  // namespace server
