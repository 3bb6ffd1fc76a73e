/*
 * Waits on a PostgreSQL connection for notifications and calls back when a payload names another
 * writer. Listen runs on the thread that the constructor starts, and its outer loop connects again
 * after a failure. The flag _isListening is atomic, since other threads may read it.
 */
#include "server/store/LogListener.h"

#include <algorithm>
#include <chrono>

#include "base/Postgres.h"
#include "server/Refusal.h"
#include "server/store/Store.h"

namespace server {
namespace {

using namespace std::chrono_literals;

/// Bounds how long a stop waits for the thread.
constexpr auto LongestWait = 100ms;
constexpr std::chrono::milliseconds PauseAfterFailure = 1s;

}  // namespace

LogListener::LogListener(std::string database, std::int64_t writer, std::function<void()> heard)
    : _database(std::move(database)),
      _writer(std::to_string(writer)),
      _heard(std::move(heard)),
      _thread([this](const std::stop_token& stop) { Listen(stop); }) {}

LogListener::~LogListener() = default;

void LogListener::Listen(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
        try {
            base::Postgres connection(_database);
            connection.Listen(Store::LogChannel);
            _isListening = true;
            // Comes after the subscription, so that a commit made just before it is not missed.
            _heard();
            while (!stop.stop_requested()) {
                const auto payloads = connection.AwaitNotifications(LongestWait);
                if (std::ranges::any_of(payloads,
                                        [&](const std::string& writer) { return writer != _writer; }))
                    _heard();
            }
        } catch (const std::exception& error) {
            // Only the first failure of an outage is logged: later attempts find the flag already
            // false.
            if (_isListening.exchange(false)) LogError(error.what());
        }
        // Ten sleeps of 100 ms, so that a stop need not wait the whole second.
        for (auto pause = PauseAfterFailure; pause > 0ms && !stop.stop_requested(); pause -= LongestWait)
            std::this_thread::sleep_for(LongestWait);
    }
}

}  // namespace server
