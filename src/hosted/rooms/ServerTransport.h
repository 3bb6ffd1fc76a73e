#pragma once

#include "engine/core/Ref.h"
#include "hosted/connection/Connection.h"
#include "hosted/rooms/RoomTransport.h"

namespace hosted {

/// The room service of the server, reached over the socket that the other services use too. The socket comes
/// back by itself after a loss, but this does not: it reports the disconnect and is done.
class ServerTransport final : public RoomTransport, public engine::Object {
public:
    /// For `RoomClient::SetTransport`.
    static Factory Over(Connection& connection);

    ServerTransport(engine::Ref<Connection> connection, Receiver receive);
    ~ServerTransport() override;

    void Send(const RoomRequest& request) override;

private:
    void OnConnectAnswered(const Result<std::string>& answer);
    void Deliver(std::string_view bytes) const;

    engine::Ref<Connection> _connection;
    Receiver _receive;
};

}  // namespace hosted
