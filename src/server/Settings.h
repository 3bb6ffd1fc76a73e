#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace server {

struct Settings {
    std::filesystem::path DataFolder;
    /// A PostgreSQL database as a `postgresql://` address, which several servers may share. Empty for the
    /// SQLite file in the data folder.
    std::string Database;
    std::string Host = "127.0.0.1";
    /// 0 takes any free port.
    std::uint16_t Port = 0;
    /// Accepts test payments and test provider sign-ins.
    bool Sandbox = false;
    /// The address of a reverse proxy in front of the server. Its connections are taken to come from the last
    /// address in their X-Forwarded-For header; nobody else's header is believed. Empty when there is none.
    std::string TrustedProxy;
    /// What the geolocation answers, as two letters.
    std::string Country = "us";
    /// Signs the voice tokens: 32 letters and digits. Empty for a new random one at each start, which does
    /// only as long as one server serves the voice.
    std::string VoiceSigningKey;
    /// Milliseconds since 1970, asked on the store's thread. Empty for the system's clock.
    std::function<std::int64_t()> Clock;
};

}  // namespace server
