#pragma once

#include <filesystem>
#include <string>

namespace CLI {
class App;
}

namespace launch {

/// The options that `pelvar` and `pelvar-drive` share.
struct Options {
    /// Empty for a server inside the process.
    std::string Server;
    /// Empty for a temporary folder.
    std::filesystem::path DataFolder;
    /// Empty for the system's.
    std::string Language;
    /// The address with which the game was opened.
    std::string Link;
    /// Accepts a server without TLS that is not on this machine.
    bool AllowPlainHttp = false;
    /// Where the server inside the process says that the player is. Empty for a country of the language.
    std::string Country;
    /// Added to the socket in each direction, to try the game on a poor line.
    int DelayMilliseconds = 0;
    int JitterMilliseconds = 0;

    void AddTo(CLI::App& commandLine);
};

}  // namespace launch
