#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

namespace server {

/// On PostgreSQL: hears on a connection of its own of each commit that another process has logged, and then
/// calls `heard` on its own thread, so that the log can be read at once rather than at the next look. When
/// the connection fails it makes another a second later, and calls `heard` once it listens again, for what it
/// may have missed meanwhile.
class LogListener {
public:
    /// `writer` is this process's number in the log, whose own commits it passes over.
    LogListener(std::string database, std::int64_t writer, std::function<void()> heard);
    ~LogListener();
    LogListener(const LogListener&) = delete;
    LogListener& operator=(const LogListener&) = delete;

    /// False while it has no connection, when only looking often finds the others' commits soon.
    bool IsListening() const { return _isListening; }

private:
    void Listen(const std::stop_token& stop);

    const std::string _database;
    const std::string _writer;
    const std::function<void()> _heard;
    std::atomic<bool> _isListening = false;
    std::jthread _thread;
};

}  // namespace server
