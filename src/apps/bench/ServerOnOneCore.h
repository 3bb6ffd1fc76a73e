#pragma once

#include <sched.h>

#include <cstdint>
#include <optional>

#include "base/TemporaryFolder.h"
#include "server/Server.h"
#include "server/store/Store.h"

namespace bench {

/// A server in a temporary folder, seeded. While it lives, threads that this one starts keep off the server's
/// core, if there is another.
class ServerOnOneCore {
public:
    explicit ServerOnOneCore(server::Limits limits = {});
    ~ServerOnOneCore();
    ServerOnOneCore(const ServerOnOneCore&) = delete;
    ServerOnOneCore& operator=(const ServerOnOneCore&) = delete;

    base::TemporaryFolder Folder;
    server::Store Store{{.DataFolder = Folder.Path()}};
    std::uint16_t Port = 0;

private:
    cpu_set_t _allCores{};
    std::optional<server::Server> _server;
};

}  // namespace bench
