#pragma once

#include <functional>
#include <memory>
#include <string>

#include "hosted/connection/ServerAddress.h"

namespace boost::asio {
class io_context;
}

namespace hosted {

/// One attempt to hold a WebSocket, with or without TLS. It lives on the thread that runs the context.
class WebSocket {
public:
    struct Handlers {
        std::function<void()> Opened;
        std::function<void(std::string message)> Received;
        /// The attempt failed, the server closed the socket, or it fell silent.
        std::function<void(const std::string& reason)> Lost;
    };

    static std::shared_ptr<WebSocket> Open(boost::asio::io_context& context, const ServerAddress& address,
                                           Handlers handlers);
    virtual ~WebSocket() = default;

    /// Only after `Opened`.
    virtual void Send(std::string message) = 0;
    /// No handler runs after this.
    virtual void Abort() = 0;
};

}  // namespace hosted
