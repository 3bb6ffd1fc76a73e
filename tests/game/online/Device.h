#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "driver/Driver.h"
#include "support/ChildProcess.h"

namespace test {

using driver::Json;

/// One player's game: a `pelvar-drive` of its own or, for a test that must reach inside it, this process.
class Device {
public:
    Device(std::vector<std::string> arguments, std::filesystem::path log);
    explicit Device(driver::DriverOptions options);

    /// Starts a command without waiting for it, so that several devices can work at once.
    void Ask(const std::string& command);
    /// Of the oldest command not yet answered. Throws if that has failed.
    Json Answer();
    Json Do(const std::string& command);

    bool Shows(std::string_view element);
    /// Shown, and a tap on it would reach it.
    bool TakesTaps(std::string_view element);
    std::string TextOf(std::string_view element);
    /// The value of a path below the player's own node.
    Json Stored(const std::string& path);
    std::string Log() const;

    bool IsRunning() const { return _process || _driver; }
    void Kill() { _process.reset(); }
    /// False if the program, or a sanitizer in it, found anything wrong.
    bool Quit();

private:
    Json Find(std::string_view element);

    std::optional<ChildProcess> _process;
    std::unique_ptr<driver::Driver> _driver;
    std::filesystem::path _log;
    std::vector<std::string> _asked;
};

}  // namespace test
