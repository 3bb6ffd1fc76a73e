#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "hosted/auth/Auth.h"
#include "hosted/config/RemoteConfig.h"
#include "hosted/connection/Connection.h"
#include "hosted/database/Database.h"
#include "hosted/http/Http.h"
#include "hosted/storage/Storage.h"
#include "hosted/voice/VoiceClient.h"
#include "protocol/Routes.h"

namespace hosted {

/// One device's clients of one server. Main thread only.
class Backend {
public:
    /// Throws `std::invalid_argument` for an address that cannot be used.
    explicit Backend(ConnectionSettings settings);
    ~Backend();

    /// The one made last that still lives; the launcher makes the game's before the first scene. Without any,
    /// a backend that has no server, so that every request fails.
    static Backend& Instance();

    /// The base address of the functions, ending with a slash, followed by `function`.
    std::string FunctionUrl(std::string_view function = {}) const;
    /// A socket of its own to another server of the same world, such as the one that holds a room, signed in
    /// as this device is. Throws `std::invalid_argument` for an address that cannot be used.
    std::unique_ptr<hosted::Connection> ConnectTo(const std::string& url) const;

    hosted::Connection Connection;
    hosted::Http Http{Connection};
    hosted::Auth Auth{Connection, Http};
    hosted::Database Database{Connection, Auth};
    hosted::Storage Storage{Connection, Http, Auth};
    hosted::RemoteConfig RemoteConfig{Connection, Http};
    hosted::VoiceClient Voice{Connection};
};

}  // namespace hosted
