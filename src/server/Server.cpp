/*
 * Builds the application, then the network over it, and destroys them in reverse.
 */
#include "server/Server.h"

#include <fmt/format.h>

#include "server/net/Network.h"

namespace server {

Server::Server(Settings settings)
    : _host(settings.Host),
      _application(std::make_unique<Application>(settings)),
      _network(std::make_unique<Network>(*_application, settings)) {}

Server::~Server() = default;

std::uint16_t Server::Port() const {
    return _network->Port();
}

std::string Server::Url() const {
    const bool isIpv6 = _host.find(':') != _host.npos;
    return fmt::format("http://{}:{}", isIpv6 ? "[" + _host + "]" : _host, Port());
}

}  // namespace server
