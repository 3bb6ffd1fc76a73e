/*
 * Carries room requests and events over a shared connection, on its `Rooms` channel. `Send`
 * encodes each request and chooses between an awaited request and a plain message. Incoming
 * messages are heard only once the connect request has been answered with a readable event; from
 * then on `Deliver` decodes them for the receiver. A loss of the connection reaches the receiver
 * as `Disconnected`.
 */
#include "hosted/rooms/ServerTransport.h"

#include "engine/core/Log.h"

namespace hosted {
namespace {

using protocol::Channel;

template <class... Kinds>
bool IsAnyOf(const RoomRequest& request) {
    return (... || std::holds_alternative<Kinds>(request));
}

/// The device does nothing until it hears the outcome of these.
bool IsAwaited(const RoomRequest& request) {
    using namespace room_request;
    return IsAnyOf<JoinLobby, CreateRoom, JoinRoom, JoinRandomRoom, LeaveRoom>(request);
}

}  // namespace

RoomTransport::Factory ServerTransport::Over(Connection& connection) {
    return [connection = engine::Ref<Connection>(connection)](Receiver receive) {
        return std::make_unique<ServerTransport>(connection, std::move(receive));
    };
}

ServerTransport::ServerTransport(engine::Ref<Connection> connection, Receiver receive)
    : _connection(connection), _receive(std::move(receive)) {}

ServerTransport::~ServerTransport() {
    // The connection may be gone before the transport, and then there is nobody left to tell.
    if (_connection) Send(room_request::Disconnect{});
}

void ServerTransport::Send(const RoomRequest& request) {
    std::string bytes = protocol::Encode(request);
    if (IsAnyOf<room_request::Connect>(request)) {
        _connection->Request(Channel::Rooms, std::move(bytes),
                             Guard([this](const Result<std::string>& answer) { OnConnectAnswered(answer); }));
    } else if (IsAwaited(request)) {
        // The answer is not handled here; outcomes reach the receiver as events through `Deliver`.
        _connection->Request(Channel::Rooms, std::move(bytes), {});
    } else {
        _connection->Send(Channel::Rooms, std::move(bytes));
    }
}

// Listening starts only here, since whatever came earlier was meant for an earlier transport.
void ServerTransport::OnConnectAnswered(const Result<std::string>& answer) {
    const auto outcome = answer ? protocol::DecodeRoomEvent(answer.Value) : std::nullopt;
    // A failed request and an unreadable answer end alike, before any listener is added.
    if (!outcome) return _receive(room_event::Disconnected{DisconnectCause::CouldNotConnect});

    _connection->Received(Channel::Rooms).Add(*this, [this](std::string_view bytes) { Deliver(bytes); });
    _connection->ConnectedChanged.Add(*this, [this](bool connected) {
        if (!connected) _receive(room_event::Disconnected{DisconnectCause::ConnectionLost});
    });
    // Comes after the listeners are added, since the receiver may send its next request from
    // within this call.
    _receive(*outcome);
}

void ServerTransport::Deliver(std::string_view bytes) const {
    if (auto event = protocol::DecodeRoomEvent(bytes)) {
        _receive(std::move(*event));
    } else {
        engine::Log::Warning("[Rooms] Dropped a message that cannot be read");
    }
}

}  // namespace hosted
