#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "protocol/Frame.h"

/// The least HTTP and WebSocket that can load the server. The game's own client has a thread and buffers for
/// each connection, and would be measured along with it. Every failure throws.
namespace bench {

class Connection {
public:
    explicit Connection(std::uint16_t port);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// Blocks, and returns the status.
    int Post(std::string_view path, std::string_view form, std::string_view idempotencyKey);

private:
    friend class Sockets;

    void Write(std::string_view bytes) const;
    /// Blocks until there is more in `_unread`.
    void Read();
    std::string TakeHeader();

    int _socket;
    std::string _unread;
};

/// Many WebSockets on one thread, numbered from 0.
class Sockets {
public:
    Sockets();
    ~Sockets();

    std::function<void(int socket, const protocol::Frame&)> OnFrame;

    int Open(std::uint16_t port);
    void Send(int socket, const protocol::Frame& frame);
    /// Takes what has arrived, or waits that long for something, and answers pings.
    void Pump(std::chrono::milliseconds wait);
    /// False if the time ran out first.
    bool PumpUntil(const std::function<bool()>& condition, std::chrono::seconds limit);

private:
    void Write(int socket, int opcode, std::string_view payload);
    void TakeFrames(int socket);

    int _poll;
    std::deque<Connection> _connections;
};

}  // namespace bench
