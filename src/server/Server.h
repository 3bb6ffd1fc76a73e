#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "server/Settings.h"

namespace server {

class Application;
class Network;

/// The whole server, running on threads of its own for as long as this object lives.
class Server {
public:
    /// Fills a new data folder from the seed data. Throws if the folder or the address cannot be used.
    explicit Server(Settings settings);
    ~Server();

    std::uint16_t Port() const;
    std::string Url() const;

private:
    std::string _host;
    std::unique_ptr<Application> _application;
    std::unique_ptr<Network> _network;
};

}  // namespace server
