#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "server/Limits.h"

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
    /// Whether other servers share the database. Each then logs what its transactions change and follows the
    /// others' log, so that a listener on any of them hears of every write.
    bool SharesDatabase = false;
    /// On PostgreSQL with a shared database: how many connections run the function calls, each on a thread of
    /// its own. The server holds two more, one for all else and one that follows the others' log.
    int DatabaseConnections = 8;
    /// With a shared database, where clients reach this server itself, to join a room that it holds. Empty
    /// for the address that it listens at.
    std::string PublicUrl;
    /// Logs what the transactions change without following the log: the operator's commands do, so that
    /// servers that share the database hear of them.
    bool LogsChanges = false;
    /// Paints the pictures of a new data folder's seed on the store's thread once the server listens, ahead
    /// of every request, rather than before it listens: for the server inside the game, whose first frame
    /// would otherwise wait for them.
    bool PaintsSeedWhileListening = false;
    /// What one client may take of what all share.
    server::Limits Limits;
    /// How often the rooms' and the voice's allowances start again, and the jobs are looked at. A test
    /// lengthens it to see what one tick allows.
    std::chrono::milliseconds TickPeriod{1000};
    /// Milliseconds since 1970, asked on the store's thread. Empty for the system's clock.
    std::function<std::int64_t()> Clock;
    /// Called inside a job's transaction, between its steps, with the job's name: where a test stops the
    /// server as a crash would.
    std::function<void(std::string_view job)> BetweenJobSteps;
    /// Called on a worker before each slow work, such as a picture's decoding: where a test holds a worker.
    std::function<void()> BeforeSlowWork;
};

}  // namespace server
