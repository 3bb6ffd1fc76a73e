#pragma once

#include <memory>
#include <optional>

#include "base/FolderLock.h"
#include "base/TemporaryFolder.h"
#include "launch/Options.h"

namespace engine {
class World;
}
namespace hosted {
class Backend;
class Connection;
}  // namespace hosted
namespace server {
class Server;
}

namespace launch {

/// One run of the game: the world and its server, set up as the options say.
class Session {
public:
    /// Throws `FolderError` if another game runs on the data folder, or it cannot take what the game writes.
    explicit Session(Options options);
    ~Session();

    const Options& GetOptions() const { return _options; }

private:
    /// Holds the data folder for this run, once it has seen that the folder can be written.
    void ClaimDataFolder();
    void Connect();

    Options _options;
    // The world goes first, since its objects may still use the backend; the server goes last, to take their
    // last requests.
    std::optional<base::TemporaryFolder> _temporaryFolder;
    /// Before the server, so that no second copy of the game opens its database.
    std::optional<base::FolderLock> _folderLock;
    std::unique_ptr<server::Server> _server;
    std::unique_ptr<hosted::Backend> _backend;
    /// To the server of a room that another server sent the device to.
    std::unique_ptr<hosted::Connection> _roomConnection;
    std::unique_ptr<engine::World> _world;
};

}  // namespace launch
