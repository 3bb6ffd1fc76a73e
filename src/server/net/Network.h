#pragma once

#include <cstdint>
#include <memory>

#include "server/Application.h"

namespace server {

/// Serves an application over HTTP and WebSockets, on one thread of its own, from construction to destruction.
class Network {
public:
    /// Throws if the address cannot be listened on.
    Network(Application& application, const std::string& host, std::uint16_t port);
    ~Network();

    std::uint16_t Port() const;

private:
    class Listener;
    std::unique_ptr<Listener> _listener;
};

}  // namespace server
