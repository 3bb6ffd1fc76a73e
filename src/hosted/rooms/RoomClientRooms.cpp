// Getting into and out of rooms, and what is known about the current one.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "hosted/rooms/RoomClient.h"

namespace hosted {
namespace {

/// The room property through which the master announces a scene.
constexpr const char* SceneKey = "$scene";
/// How long a replaced master's calls still count: he goes on sending until he hears of the switch.
constexpr double FormerMasterSeconds = 2;

// Keeps the list sorted by actor number and free of duplicates: 3 joining 1 and 4 gives 1, 3, 4. A
// player already listed keeps the old record.
void Admit(Room& room, RoomPlayer player) {
    if (room.FindPlayer(player.ActorNumber)) return;
    room.Players.push_back(std::move(player));
    std::ranges::sort(room.Players, {}, &RoomPlayer::ActorNumber);
}

}  // namespace

// The one gate for entering a lobby or a room. It opens only from `Connected` and `InLobby`, so a
// second request is refused while one is under way. The state is set before sending, so that it is
// in place whenever the answer comes, and it later tells which request failed.
bool RoomClient::BeginRequest(State state, const RoomRequest& request) {
    if (_state != State::Connected && _state != State::InLobby) {
        engine::Log::Warning("[Rooms] Ignored a request to join: not connected, busy or already in a room");
        return false;
    }
    _state = state;
    Send(request);
    return true;
}

bool RoomClient::JoinLobby(std::string name) {
    // Kept for `ContinueRedirect`, which enters the same lobby on another server. Copied here
    // because the request takes the name itself.
    _lobbyName = name;
    return BeginRequest(State::JoiningLobby, room_request::JoinLobby{std::move(name)});
}

bool RoomClient::CreateRoom(RoomOptions options) {
    return BeginRequest(State::Creating, room_request::CreateRoom{std::move(options), _playerProperties});
}

bool RoomClient::JoinRoom(std::string name, std::string code) {
    // Kept for a redirect, which has to present the code again.
    _joiningCode = code;
    return BeginRequest(State::JoiningByName,
                        room_request::JoinRoom{std::move(name), _playerProperties, std::move(code)});
}

bool RoomClient::JoinRandomRoom(RoomProperties expected, int maxPlayers) {
    return BeginRequest(State::JoiningAtRandom,
                        room_request::JoinRandomRoom{std::move(expected), maxPlayers, _playerProperties});
}

// The room is gone for this device at once, without waiting for the server. Online, the state
// stays `Leaving` until `LeftRoom` arrives, and `BeginRequest` refuses new requests until then.
void RoomClient::LeaveRoom() {
    if (!InRoom()) return;
    DropRoom();
    _state = _offline ? State::Connected : State::Leaving;
    Send(room_request::LeaveRoom{});
    Notify(&RoomCallbacks::OnLeftRoom);
}

void RoomClient::DropRoom() {
    CutOffObjects(std::nullopt);
    _room.reset();
    _hold = {};
    _localActor = -1;
    // Actor numbers belong to a room. Without this, a player of the next room with the same number
    // could pass for the former master.
    _formerMaster = 0;
}

const std::vector<RoomPlayer>& RoomClient::PlayerList() const {
    // Gives callers outside a room an empty list to refer to, as the method returns a reference.
    static const std::vector<RoomPlayer> nobody;
    return _room ? _room->Players : nobody;
}

bool RoomClient::IsMasterClient() const {
    // Offline this holds even without a room, so callers that need one test `InRoom` as well.
    return _offline || (_room && _room->MasterActor == _localActor);
}

void RoomClient::SetRoomProperties(RoomProperties changed) {
    ChangeRoom({.Properties = std::move(changed)});
}

void RoomClient::SetRoomVisible(bool visible) {
    ChangeRoom({.IsVisible = visible});
}

void RoomClient::SetRoomOpen(bool open) {
    ChangeRoom({.IsOpen = open});
}

// Takes effect here at once, without waiting for the server to confirm it.
void RoomClient::ChangeRoom(const room_request::ChangeRoom& change) {
    if (!InRoom()) return;
    Send(change);
    Apply(change);
}

// Needs a room. Unset fields keep their value: a change with only `IsOpen` set to false leaves
// `IsVisible` and the properties alone, and returns before the callback.
void RoomClient::Apply(const room_request::ChangeRoom& change) {
    _room->IsVisible = change.IsVisible.value_or(_room->IsVisible);
    _room->IsOpen = change.IsOpen.value_or(_room->IsOpen);
    if (change.Properties.empty()) return;
    Merge(_room->Properties, change.Properties);
    Notify([&](RoomCallbacks& callbacks) { callbacks.OnRoomPropertiesUpdate(change.Properties); });
}

void RoomClient::SetPlayerProperties(RoomProperties changed) {
    // Done outside a room too, since the next request to create or join one carries these
    // properties.
    Merge(_playerProperties, changed);
    if (!InRoom()) return;
    Handle(room_event::PlayerChanged{_localActor, changed});
    Send(room_request::ChangePlayer{std::move(changed)});
}

// True means that the request was sent. The master changes here only when `MasterChanged` arrives.
bool RoomClient::SetMasterClient(int actorNumber) {
    if (!InRoom() || !IsMasterClient() || !_room->FindPlayer(actorNumber)) return false;
    Send(room_request::SetMaster{actorNumber});
    return true;
}

// As with `SetMasterClient`, true means only that the request was sent; the player stays listed
// until `PlayerLeft`.
bool RoomClient::Kick(int actorNumber) {
    if (!InRoom() || !IsMasterClient() || !_room->FindPlayer(actorNumber)) return false;
    Send(room_request::Kick{actorNumber});
    return true;
}

void RoomClient::LoadLevel(int sceneIndex) {
    // The scene is left in the room's properties, where players who join later find it as well.
    // Anyone but the master loads the scene for themselves alone.
    if (IsMasterClient()) SetRoomProperties({{SceneKey, sceneIndex}});
    engine::Scenes::Load(sceneIndex);
}

// The device stays where it is if no scene is announced, if that scene is already active, or if
// `MayFollowMasterTo` is unset or says no.
void RoomClient::FollowMasterScene(const RoomProperties& properties) {
    const auto scene = FindProperty<int>(properties, SceneKey);
    if (scene && *scene != engine::Scenes::ActiveIndex() && MayFollowMasterTo && MayFollowMasterTo(*scene)) {
        engine::Scenes::Load(*scene);
    }
}

// Needs a room. If actor 5 replaces actor 2 at second 100, calls from both count as the master's
// until second 102, and after that only those of 5.
CallInfo RoomClient::Describe(std::string method, int sender, bool replayed) const {
    const bool wasMaster = sender == _formerMaster && engine::Time::RealNow() < _formerMasterUntil;
    return {.Method = std::move(method),
            .Sender = sender,
            .FromSelf = sender == _localActor,
            .FromMaster = sender == _room->MasterActor || wasMaster,
            .Replayed = replayed};
}

void RoomClient::Handle(const room_event::JoinedLobby&) {
    _state = State::InLobby;
    // On a redirect the lobby is only a stop on the way to the room, so its callback is not
    // raised.
    if (ContinueRedirect()) return;
    Notify(&RoomCallbacks::OnJoinedLobby);
}

void RoomClient::Handle(const room_event::RoomList& event) {
    Notify([&](RoomCallbacks& callbacks) { callbacks.OnRoomListUpdate(event.Changed); });
}

void RoomClient::Handle(const room_event::JoinedRoom& event) {
    _redirect.reset();
    _state = State::InRoom;
    _room = event.State;
    _localActor = event.LocalActor;
    // The lookup below uses its result unchecked, so the local player has to be listed by now. If
    // the server listed them already, this does nothing.
    Admit(*_room, LocalPlayer());
    // Changes made while the request was under way.
    if (_room->FindPlayer(_localActor)->Properties != _playerProperties)
        SetPlayerProperties(_playerProperties);
    FollowMasterScene(_room->Properties);
    Notify(&RoomCallbacks::OnJoinedRoom);
}

bool RoomClient::FollowRedirect(const room_event::JoinFailed& event) {
    // Once only, so that two servers that disagree cannot send a device to and fro.
    if (event.Code != RoomError::Elsewhere || !_makeTransportTo || _redirect || event.Server.empty())
        return false;
    // Taken before `Close`, while the state still tells which request was made. The code goes
    // along only for a join by name, as it could otherwise be left from an earlier one.
    const Redirect redirect{event.Room, _state, _state == State::JoiningByName ? _joiningCode : ""};
    const std::string lobby = _lobbyName;
    Close();
    _lobbyName = lobby;
    // Set before `Open`, so that the new connection's events find it.
    _redirect = redirect;
    Open(_makeTransportTo(event.Server));
    return true;
}

/// At the other server: into the lobby that the device was in, and then into the room.
bool RoomClient::ContinueRedirect() {
    if (!_redirect) return false;
    if (_state == State::Connected && !_lobbyName.empty()) {
        _state = State::JoiningLobby;
        Send(room_request::JoinLobby{_lobbyName});
    } else {
        // Takes up the state of the first request, although the room is now joined by name. A
        // failure after `JoinRandomRoom` thus still reaches `OnJoinRandomFailed`.
        _state = _redirect->Request;
        Send(room_request::JoinRoom{_redirect->Room, _playerProperties, _redirect->Code});
    }
    return true;
}

void RoomClient::Handle(const room_event::JoinFailed& event) {
    if (FollowRedirect(event)) return;
    _redirect.reset();
    // Reset before the callbacks run, so that they can start a new request straight away.
    const State request = std::exchange(_state, State::Connected);
    Notify([&](RoomCallbacks& callbacks) {
        if (request == State::Creating) {
            callbacks.OnCreateRoomFailed(event.Code, event.Message);
        } else if (request == State::JoiningAtRandom) {
            callbacks.OnJoinRandomFailed(event.Code, event.Message);
        } else {
            callbacks.OnJoinRoomFailed(event.Code, event.Message);
        }
    });
}

void RoomClient::Handle(const room_event::LeftRoom&) {
    // Leaving ends like a fresh connection. In other states the message changes nothing.
    if (_state == State::Leaving) Handle(room_event::Connected{});
}

void RoomClient::Handle(const room_event::PlayerEntered& event) {
    if (!InRoom()) return;
    Admit(*_room, event.Player);
    Notify([&](RoomCallbacks& callbacks) { callbacks.OnPlayerEnteredRoom(event.Player); });
}

void RoomClient::Handle(const room_event::PlayerLeft& event) {
    const RoomPlayer* found = InRoom() ? _room->FindPlayer(event.Actor) : nullptr;
    if (!found) return;
    // A copy, because the erase below destroys the listed record that the callback still needs.
    const RoomPlayer leaver = *found;
    std::erase_if(_room->Players,
                  [&](const RoomPlayer& player) { return player.ActorNumber == event.Actor; });
    CutOffObjects(event.Actor);
    // Does nothing if the master stays the same. Otherwise its callbacks may leave the room, which
    // is why `InRoom` is asked again below.
    Handle(room_event::MasterChanged{event.MasterActor});
    if (InRoom()) Notify([&](RoomCallbacks& callbacks) { callbacks.OnPlayerLeftRoom(leaver); });
}

void RoomClient::Handle(const room_event::MasterChanged& event) {
    const RoomPlayer* found = InRoom() ? _room->FindPlayer(event.Actor) : nullptr;
    if (!found || _room->MasterActor == event.Actor) return;
    const RoomPlayer master = *found;
    // With master 2 and an event for 5, `MasterActor` becomes 5 and `_formerMaster` 2, whose calls
    // `Describe` accepts as a master's until the time set next.
    _formerMaster = std::exchange(_room->MasterActor, event.Actor);
    _formerMasterUntil = engine::Time::RealNow() + FormerMasterSeconds;
    Notify([&](RoomCallbacks& callbacks) { callbacks.OnMasterClientSwitched(master); });
}

void RoomClient::Handle(const room_event::RoomChanged& event) {
    if (!InRoom()) return;
    const CallInfo call = Describe("a change of the room", event.Sender, false);
    if (!call.Require(call.FromMaster, "only the master may make it")) return;
    // Looks at the changed properties only, so a change of something else does not pull the device
    // back to a scene announced earlier.
    FollowMasterScene(event.Change.Properties);
    Apply(event.Change);
}

void RoomClient::Handle(const room_event::PlayerChanged& event) {
    if (!InRoom()) return;
    for (RoomPlayer& player : _room->Players) {
        // The sender is also the player who is changed, so nobody alters another's properties by
        // this event.
        if (player.ActorNumber == event.Sender) Merge(player.Properties, event.Properties);
    }
}

}  // namespace hosted
