#pragma once

#include <string>
#include <string_view>

#include "protocol/Frame.h"

namespace server {

/// One client's WebSocket. A reference is good until `ChannelService::OnClosed` returns.
class Peer {
public:
    virtual ~Peer() = default;

    /// Empty while nobody is signed in on it.
    const std::string& UserId() const { return _userId; }
    /// For the rooms, which cannot ask the store. It follows an operator's command within a second.
    bool IsBanned() const { return _isBanned; }
    /// The hub's to decide.
    virtual void SetUser(std::string userId, bool isBanned) {
        _userId = std::move(userId);
        _isBanned = isBanned;
    }

    void Tell(protocol::Channel channel, std::string_view payload) {
        Send(protocol::Frame{channel, 0, payload}.Encode());
    }
    /// Does nothing for a frame that expects no answer.
    void Answer(const protocol::Frame& request, std::string_view payload) {
        if (request.Request != 0) Send(protocol::Frame{request.Service, request.Request, payload}.Encode());
    }

    /// Queues an encoded frame. A client that lets too much pile up is dropped.
    virtual void Send(std::string frame) = 0;
    /// The services hear of it later, never inside this call or `Send`.
    virtual void Close() = 0;

private:
    friend class Hub;
    std::string _userId;
    std::string _deviceKey;
    bool _isBanned = false;
};

}  // namespace server
