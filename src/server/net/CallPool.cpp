/*
 * Spreads callers over a fixed set of connections by hash, and passes on changes of the game data.
 */
#include "server/net/CallPool.h"

#include <algorithm>

#include "protocol/tree/Nodes.h"

namespace server {

CallPool::CallPool(const Settings& settings, std::int64_t writer,
                   std::function<void(StoreThread::Work)> post) {
    // At least one connection, since For divides by their number.
    for (int i = 0; i < std::max(settings.DatabaseConnections, 1); ++i)
        _connections.push_back(std::make_unique<Connection>(settings, writer, post));
}

CallPool::Connection& CallPool::For(std::string_view caller) {
    return *_connections[std::hash<std::string_view>()(caller) % _connections.size()];
}

void CallPool::Heard(const std::vector<Effects>& effects) {
    for (const Effects& heard : effects) {
        if (!heard.ByOperator && std::ranges::count(heard.ChangedPaths, protocol::tree::GameData) == 0)
            continue;
        // The effects are copied into the work, which runs on the connection's thread and may
        // outlive this loop.
        for (const auto& connection : _connections)
            connection->Thread.Run([&data = connection->Data, heard] { data.Heard(heard); });
    }
}

}  // namespace server
