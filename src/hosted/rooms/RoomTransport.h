#pragma once

#include <functional>
#include <memory>

#include "hosted/rooms/Room.h"
#include "protocol/rooms/Messages.h"

namespace hosted {

namespace room_event = protocol::room_event;
namespace room_request = protocol::room_request;
using protocol::RoomEvent;
using protocol::RoomRequest;

/// One connection to the room service. Destroying it closes the connection, after what was sent.
class RoomTransport {
public:
    /// Called on the main thread. It stays safe to call after the transport is gone, and then does nothing.
    using Receiver = std::function<void(RoomEvent)>;
    using Factory = std::function<std::unique_ptr<RoomTransport>(Receiver)>;

    virtual ~RoomTransport() = default;
    virtual void Send(const RoomRequest& request) = 0;
};

}  // namespace hosted
