/*
 * Keeps a list of living backends, from which `Instance` picks the newest, and opens further
 * connections with this device's identity.
 */
#include "hosted/Backend.h"

#include <vector>

namespace hosted {
namespace {

std::vector<Backend*>& Living() {
    static std::vector<Backend*> backends;
    return backends;
}

}  // namespace

Backend::Backend(ConnectionSettings settings) : Connection(std::move(settings)) {
    Living().push_back(this);
}

Backend::~Backend() {
    // Removal is by value, so backends may end in any order.
    std::erase(Living(), this);
}

Backend& Backend::Instance() {
    if (Living().empty()) {
        // Its constructor adds it to the list, so `back()` below is valid; a backend made later
        // takes precedence.
        static Backend withoutServer({});
    }
    return *Living().back();
}

std::string Backend::FunctionUrl(std::string_view function) const {
    return Connection.Url(protocol::FunctionsPath) + std::string(function);
}

std::unique_ptr<hosted::Connection> Backend::ConnectTo(const std::string& url) const {
    // A copy, so the main connection keeps its own address.
    ConnectionSettings settings = Connection.Settings();
    settings.ServerUrl = url;
    auto connection = std::make_unique<hosted::Connection>(std::move(settings));
    connection->Identify(Auth.DeviceKey());
    connection->SetNetworkAvailable(Connection.NetworkAvailable());
    return connection;
}

}  // namespace hosted
