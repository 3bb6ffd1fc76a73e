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

    void AddTo(CLI::App& commandLine);
};

}  // namespace launch
