#pragma once

#include "hosted/rooms/RoomTransport.h"

namespace hosted {

/// A room service for one device, which answers inside the request. Every way into a room makes a new one.
class OfflineTransport final : public RoomTransport {
public:
    explicit OfflineTransport(Receiver receive) : _receive(std::move(receive)) {}

    void Send(const RoomRequest& request) override;

private:
    void Enter(const RoomOptions& options) const;

    Receiver _receive;
};

}  // namespace hosted
