#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace hosted {

struct ConnectionSettings {
    /// "https://host[:port][/prefix]", or "http://..." on loopback. When empty, every request fails.
    std::string ServerUrl;
    bool AllowPlainHttp = false;
    /// Where the device's key and the fetched configuration for this server are kept; empty keeps nothing.
    std::filesystem::path StateFolder;
    /// Added to each WebSocket message in each direction, to try the game on a poor line. Order is kept.
    std::chrono::milliseconds Delay{0};
    std::chrono::milliseconds Jitter{0};
};

}  // namespace hosted
