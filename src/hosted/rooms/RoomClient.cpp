/*
 * Drives the connection to the room service and reports its changes to the game. Open creates a
 * transport whose events go straight to Dispatch when offline, or into a queue that is emptied at
 * the start of a frame. Dispatch picks the Handle overload for the event, which updates the state
 * before Notify tells the listeners.
 */
#include "hosted/rooms/RoomClient.h"

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "hosted/rooms/OfflineTransport.h"

namespace hosted {

RoomClient& RoomClient::Instance() {
    return engine::World::Current().Service<RoomClient>();
}

RoomClient::RoomClient() {
    auto& world = engine::World::Current();
    world.FrameBegan.Add(*this, [this] { DispatchIncoming(); });
    world.LateUpdated.Add(*this, [this] { WriteStreams(); });
}

void RoomClient::AddCallbacks(const engine::Lifetime& owner, RoomCallbacks& callbacks) {
    std::erase_if(_callbacks, [](const auto& entry) { return !entry.first; });
    _callbacks.emplace_back(owner, &callbacks);
}

void RoomClient::RemoveCallbacks(const engine::Lifetime& owner) {
    std::erase_if(_callbacks, [&](const auto& entry) { return entry.first == owner; });
}

bool RoomClient::Connect() {
    // Ending offline mode closes its connection, so the check below then lets the online connect
    // go on.
    if (_offline) SetOfflineMode(false);
    if (IsConnected()) return false;
    if (_makeTransport) {
        Open(_makeTransport);
    } else {
        // Without a transport the failure is still queued as an event. The state must leave
        // Disconnected first, or Handle would ignore that event.
        _state = State::Connecting;
        _incoming.emplace_back(room_event::Disconnected{DisconnectCause::CouldNotConnect});
    }
    return true;
}

void RoomClient::Disconnect() {
    Handle(room_event::Disconnected{DisconnectCause::ByClient});
}

void RoomClient::SetOfflineMode(bool offline) {
    // Switching off a mode that is not on must not close an online connection.
    if (!offline && !_offline) return;
    DropRoom();
    Close();
    if (!offline) return;
    // Set after Close, which clears it, and before Open, whose receiver reads it while the
    // transport is already answering.
    _offline = true;
    Open([](RoomTransport::Receiver receive) {
        return std::make_unique<OfflineTransport>(std::move(receive));
    });
}

bool RoomClient::IsConnectedAndReady() const {
    return _state == State::Connected || _state == State::InLobby || _state == State::InRoom;
}

void RoomClient::Open(const RoomTransport::Factory& factory) {
    _state = State::Connecting;
    _transport = factory(Guard([this, connection = _connection](RoomEvent event) {
        // Drops late events of a closed connection: one opened at count 3 is ignored once Close
        // has made it 4.
        if (connection != _connection) return;
        if (_offline) {
            Dispatch(event);
        } else {
            _incoming.push_back(std::move(event));
        }
    }));
    Send(room_request::Connect{AppVersion, UserId, NickName});
}

void RoomClient::Close() {
    _redirect.reset();
    ++_connection;
    _transport.reset();
    _incoming.clear();
    _offline = false;
    _state = State::Disconnected;
}

void RoomClient::Send(const RoomRequest& request) {
    // A copy keeps the transport alive when its answer closes the connection.
    if (const auto transport = _transport) transport->Send(request);
}

void RoomClient::DispatchIncoming() {
    // The conditions are checked again before each event, since handling one may start a hold or a
    // scene load; the rest then wait in order.
    while (!_incoming.empty() && !_hold && !engine::Scenes::IsLoading()) {
        const RoomEvent event = std::move(_incoming.front());
        // The event leaves the queue before it is handled, because a handler may close the
        // connection and clear the queue.
        _incoming.pop_front();
        engine::RunLogged([&] { Dispatch(event); });
    }
}

void RoomClient::Dispatch(const RoomEvent& event) {
    std::visit([this](const auto& message) { Handle(message); }, event);
}

void RoomClient::Notify(const std::function<void(RoomCallbacks&)>& report) {
    // Iterates over a copy, as a callback may add or remove listeners. The owner is checked just
    // before its call, in case an earlier callback ended it.
    for (const auto listeners = _callbacks; const auto& [owner, callbacks] : listeners) {
        if (owner) engine::RunLogged([&] { report(*callbacks); });
    }
}

void RoomClient::Handle(const room_event::Connected&) {
    _state = State::Connected;
    // While a redirect goes on, this connection is a step in a join, so listeners are not told.
    if (ContinueRedirect()) return;
    Notify(&RoomCallbacks::OnConnectedToMaster);
}

void RoomClient::Handle(const room_event::Disconnected& event) {
    if (!IsConnected()) return;
    // Read before the room is dropped, to know whether OnLeftRoom is due.
    const bool wasInRoom = InRoom();
    DropRoom();
    Close();
    // Listeners hear of it only after Close, so a callback may call Connect at once.
    if (wasInRoom) Notify(&RoomCallbacks::OnLeftRoom);
    Notify([&](RoomCallbacks& callbacks) { callbacks.OnDisconnected(event.Cause); });
}

}  // namespace hosted
