#pragma once

#include <cstdint>
#include <memory>

#include "server/Application.h"

namespace server {

/// Serves an application over HTTP and WebSockets, from construction to destruction. The sockets and the
/// rooms have one thread and the application another, so no match waits for the disk.
class Network {
public:
    /// Throws if the address cannot be listened on, or the trusted proxy's is not an address.
    Network(Application& application, const Settings& settings);
    ~Network();

    std::uint16_t Port() const;

private:
    class Listener;
    std::unique_ptr<Listener> _listener;
};

}  // namespace server
