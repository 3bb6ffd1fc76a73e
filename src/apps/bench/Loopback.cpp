/*
 * Speaks blocking HTTP over plain sockets, and WebSocket over many of them with one epoll set.
 * Received bytes gather in a connection's `_unread`, and the parsers cut whole answers or frames
 * off its front, leaving the rest for the next call. A WebSocket starts as an HTTP upgrade in
 * Open; from then on Pump reads the ready sockets and TakeFrames answers pings or calls OnFrame.
 * OnFrame must be set before a pump can meet any other frame, as calling an empty std::function
 * throws.
 */
#include "apps/bench/Loopback.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <array>
#include <system_error>

namespace bench {
namespace {

// Of a WebSocket frame.
constexpr int Binary = 2;
constexpr int Ping = 9;
constexpr int Pong = 10;
constexpr int HighBit = 0x80;
constexpr std::size_t TwoByteLength = 126;

// Hands the result through, so a system call can be wrapped where its value is used. Suits only
// calls that report failure as a negative number with errno set.
auto Checked(auto result, const char* what) {
    if (result < 0) throw std::system_error(errno, std::generic_category(), what);
    return result;
}

}  // namespace

std::string LoopbackAddress(int number) {
    return fmt::format("127.1.{}.{}", number / 250, number % 250 + 1);
}

Connection::Connection(std::uint16_t port, const std::string& from)
    : _socket(Checked(socket(AF_INET, SOCK_STREAM, 0), "socket")) {
    const int on = 1;
    const timeval patience{.tv_sec = 20};
    setsockopt(_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // A read that waits 20 seconds for data fails, and Checked turns that into an exception
    // instead of a hang.
    setsockopt(_socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    // Port 0 lets the kernel pick a free one; only the source address is the caller's choice.
    sockaddr_in local{AF_INET, 0, {}};
    if (inet_pton(AF_INET, from.c_str(), &local.sin_addr) != 1) throw std::invalid_argument(from);
    Checked(bind(_socket, reinterpret_cast<const sockaddr*>(&local), sizeof local), "bind");
    const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    Checked(connect(_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), "connect");
}

Connection::~Connection() {
    close(_socket);
}

int Connection::Post(std::string_view path, std::string_view form, std::string_view idempotencyKey,
                     std::string* body) {
    return Exchange(
        fmt::format("POST {} HTTP/1.1\r\nHost: bench\r\nIdempotency-Key: {}\r\nContent-Length: {}\r\n\r\n{}",
                    path, idempotencyKey, form.size(), form),
        body);
}

int Connection::Get(std::string_view path, std::string* body) {
    return Exchange(fmt::format("GET {} HTTP/1.1\r\nHost: bench\r\n\r\n", path), body);
}

// The answer must carry a Content-Length spelled exactly as below, since the body is read by that
// count. For "HTTP/1.1 200 OK" the status is parsed from " 200 OK", where stoi skips the space and
// stops after the digits.
int Connection::Exchange(std::string_view request, std::string* body) {
    Write(request);
    constexpr std::string_view Length = "Content-Length: ";
    const std::string header = TakeHeader();
    const std::size_t size = std::stoul(header.substr(header.find(Length) + Length.size()));
    while (_unread.size() < size) Read();
    if (body) *body = _unread.substr(0, size);
    // Removed even if the caller wants no body, or the next answer's header would be sought behind
    // it.
    _unread.erase(0, size);
    return std::stoi(header.substr(header.find(' ')));
}

// send may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a closed peer an error
// that throws, not a signal that ends the process.
void Connection::Write(std::string_view bytes) const {
    while (!bytes.empty())
        bytes.remove_prefix(Checked(send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL), "send"));
}

void Connection::Read() {
    std::array<char, 4096> bytes;
    const std::size_t size = Checked(read(_socket, bytes.data(), bytes.size()), "read");
    // Zero means end of stream. Without the throw, callers that loop until enough has arrived
    // would never stop.
    if (size == 0) throw std::runtime_error("the server closed a connection");
    _unread.append(bytes.data(), size);
}

std::string Connection::TakeHeader() {
    constexpr std::string_view End = "\r\n\r\n";
    while (_unread.find(End) == _unread.npos) Read();
    const std::string header = _unread.substr(0, _unread.find(End));
    _unread.erase(0, header.size() + End.size());
    return header;
}

Sockets::Sockets() : _poll(Checked(epoll_create1(0), "epoll_create1")) {}

Sockets::~Sockets() {
    close(_poll);
}

int Sockets::Open(std::uint16_t port, const std::string& from) {
    // The deque builds the connection in place and does not move it when it grows, which a type
    // without copy or move needs.
    Connection& connection = _connections.emplace_back(port, from);
    connection.Write(
        fmt::format("GET {} HTTP/1.1\r\nHost: bench\r\nConnection: upgrade\r\nUpgrade: websocket\r\n"
                    "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\n\r\n",
                    protocol::SocketPath));
    if (!connection.TakeHeader().starts_with("HTTP/1.1 101"))
        throw std::runtime_error("a socket was refused");
    const int number = static_cast<int>(_connections.size()) - 1;
    // The event carries the socket's number, not its descriptor, so Pump can index `_connections`
    // with it.
    epoll_event readable{EPOLLIN, {.fd = number}};
    Checked(epoll_ctl(_poll, EPOLL_CTL_ADD, connection._socket, &readable), "epoll_ctl");
    return number;
}

void Sockets::Send(int socket, const protocol::Frame& frame) {
    Write(socket, Binary, frame.Encode());
}

void Sockets::Write(int socket, int opcode, std::string_view payload) {
    // The high bits mark a final frame and a masked payload, which clients must send. Five binary
    // bytes begin 82 85 in hex; 300 begin 82 FE 01 2C, with the length in two bytes, which hold at
    // most 65,535.
    std::string bytes{char(HighBit | opcode), char(HighBit | std::min(payload.size(), TwoByteLength))};
    if (payload.size() >= TwoByteLength) bytes += {char(payload.size() >> 8), char(payload.size())};
    // A mask of zeros leaves the payload as it is.
    _connections[socket].Write(bytes.append(4, '\0').append(payload));
}

// Each ready socket gets one read of up to 4,096 bytes. What remains is reported again by the next
// call, because epoll is level-triggered here.
void Sockets::Pump(std::chrono::milliseconds wait) {
    std::array<epoll_event, 256> events;
    const int ready = epoll_wait(_poll, events.data(), events.size(), static_cast<int>(wait.count()));
    for (int i = 0; i < ready; ++i) {
        _connections[events[i].data.fd].Read();
        TakeFrames(events[i].data.fd);
    }
}

bool Sockets::PumpUntil(const std::function<bool()>& condition, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition() && std::chrono::steady_clock::now() < end) Pump(std::chrono::milliseconds(10));
    return condition();
}

// Server frames are unmasked, so the second byte is the length itself, or 126 if two length bytes
// follow. With 01 2C there, the payload starts at 4 and the frame is complete at 304 bytes; until
// then it stays in the buffer.
void Sockets::TakeFrames(int socket) {
    std::string& unread = _connections[socket]._unread;
    const auto byte = [&](std::size_t at) -> std::size_t { return static_cast<unsigned char>(unread[at]); };
    while (unread.size() >= 2) {
        if (byte(1) > TwoByteLength) throw std::runtime_error("a frame is too long");
        const std::size_t start = byte(1) == TwoByteLength ? 4 : 2;
        if (unread.size() < start) return;
        const std::size_t size = byte(1) == TwoByteLength ? byte(2) << 8 | byte(3) : byte(1);
        if (unread.size() < start + size) return;

        const std::string_view payload = std::string_view(unread).substr(start, size);
        if (byte(0) == (HighBit | Ping)) {
            Write(socket, Pong, payload);
        } else {
            OnFrame(socket, protocol::Frame::Decode(payload).value());
        }
        // Comes after the handlers because `payload` points into this buffer.
        unread.erase(0, start + size);
    }
    unread.shrink_to_fit();
}

}  // namespace bench
