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

/// The loopback address of that number, from 127.1.0.1 on: each stands for a client of its own.
std::string LoopbackAddress(int number);

class Connection {
public:
    /// From `from`, a loopback address.
    explicit Connection(std::uint16_t port, const std::string& from = "127.0.0.1");
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// Blocks, and returns the status; `body`, if given, takes the answer.
    int Post(std::string_view path, std::string_view form, std::string_view idempotencyKey,
             std::string* body = nullptr);
    int Get(std::string_view path, std::string* body = nullptr);

private:
    friend class Sockets;

    int Exchange(std::string_view request, std::string* body);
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

    int Open(std::uint16_t port, const std::string& from = "127.0.0.1");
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
