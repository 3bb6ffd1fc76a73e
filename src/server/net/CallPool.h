#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "server/functions/Sittings.h"
#include "server/store/StoreThread.h"

namespace server {

/// On PostgreSQL with a shared database: connections of their own for the function calls, each with a thread
/// of its own, so that the database can group the commits of several calls, and a call that waits out a
/// conflict holds back only the calls on its own connection. A player's calls all go to the connection that
/// his account maps to, and so run in the order in which they came.
class CallPool {
public:
    struct Connection {
        Connection(const Settings& settings, std::int64_t writer,
                   const std::function<void(StoreThread::Work)>& post)
            : Data(settings, writer), Thread(Data, post) {
            Data.OnCommitted = [this](const Effects& effects) { Committed.push_back(effects); };
        }

        Store Data;
        Sittings Seats{Data};
        /// What the running call has committed, for the clients to hear before its answer goes.
        std::vector<Effects> Committed;
        /// Last, since its thread uses the rest.
        StoreThread Thread;
    };

    /// `writer` is the name of the server's own store, under which these log their changes too; `post` has
    /// the network's thread run its argument.
    CallPool(const Settings& settings, std::int64_t writer, std::function<void(StoreThread::Work)> post);

    /// The connection for a caller, named by his account, by his token until it is known whose it is, or by
    /// his address if he has none.
    Connection& For(std::string_view caller);
    /// Has each connection read the game data anew where these effects change it. From the network's thread.
    void Heard(const std::vector<Effects>& effects);

private:
    std::vector<std::unique_ptr<Connection>> _connections;
};

}  // namespace server
