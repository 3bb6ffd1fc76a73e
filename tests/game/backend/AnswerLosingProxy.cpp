/*
 * Relays HTTP messages between loopback clients and one server port, dropping a chosen answer
 * after the server has given it. One thread accepts clients and starts a thread per connection,
 * which passes on a request, waits for its answer and repeats. The armed path, the recorded posts
 * and the lost count are shared between these threads and the test, so the mutex guards them.
 */
#include "AnswerLosingProxy.h"

#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "base/Format.h"

namespace {

sockaddr_in Loopback(std::uint16_t port) {
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

/// A request's or an answer's head and body, whose length the head gives.
std::optional<std::string> ReadMessage(int from) {
    std::string message;
    // Reads byte by byte, so that it stops exactly at the blank line: bytes taken past it would be
    // missing from the body or the next message.
    for (char byte; !message.ends_with("\r\n\r\n"); message += byte) {
        if (recv(from, &byte, 1, 0) != 1) return std::nullopt;
    }
    // The lower-cased copy serves the search alone; the message goes on in its own spelling.
    std::string head = message;
    std::ranges::transform(head, head.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // The searched text is 18 characters long, so "content-length: 12" gives "12". A missing or
    // unreadable length counts as no body.
    const auto at = head.find("\r\ncontent-length: ");
    const auto length = at == std::string::npos
                            ? 0
                            : base::ParseInt(head.substr(at + 18, head.find('\r', at + 18) - at - 18));
    std::string body(std::size_t(length.value_or(0)), '\0');
    if (!body.empty() && recv(from, body.data(), body.size(), MSG_WAITALL) != ssize_t(body.size()))
        return std::nullopt;
    return message + body;
}

// MSG_NOSIGNAL turns a closed peer into a failed send; a SIGPIPE would end the whole test program.
bool SendAll(int to, const std::string& bytes) {
    return send(to, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
}

/// Copies both ways until either side closes: for the socket, which is not plain requests and answers.
void Pump(int client, int server) {
    pollfd ends[] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
    char buffer[16384];
    while (poll(ends, 2, -1) > 0) {
        // A hang-up sets revents too, though just POLLIN was asked for; recv then gives 0 or less
        // and ends the loop.
        for (int side = 0; side < 2; ++side) {
            if (ends[side].revents == 0) continue;
            const ssize_t count = recv(ends[side].fd, buffer, sizeof buffer, 0);
            if (count <= 0 || send(ends[1 - side].fd, buffer, std::size_t(count), MSG_NOSIGNAL) != count)
                return;
        }
    }
}

}  // namespace

AnswerLosingProxy::AnswerLosingProxy(std::uint16_t serverPort)
    : _socket(socket(AF_INET, SOCK_STREAM, 0)), _serverPort(serverPort) {
    sockaddr_in address = Loopback(0);
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    // Port 0 lets the system choose a free port, which getsockname then reports. It must be known
    // before Url can be used.
    if (bind(_socket, generic, size) || listen(_socket, 16) || getsockname(_socket, generic, &size)) {
        throw std::runtime_error("cannot listen on loopback");
    }
    _port = ntohs(address.sin_port);
    _thread = std::jthread([this] {
        for (int client; (client = accept(_socket, nullptr, nullptr)) >= 0;) {
            const std::lock_guard lock(_mutex);
            _clients.push_back(client);
            _connections.emplace_back([this, client] { Serve(client); });
        }
    });
}

AnswerLosingProxy::~AnswerLosingProxy() {
    // The order matters: the shutdown wakes accept, and after the join no connection can be added,
    // so the lists need no lock. Shutting down the clients wakes reads on them, clear joins their
    // threads, and then their descriptors can be closed.
    shutdown(_socket, SHUT_RDWR);
    _thread.join();
    close(_socket);
    for (const int client : _clients) shutdown(client, SHUT_RDWR);
    _connections.clear();
    for (const int client : _clients) close(client);
}

std::string AnswerLosingProxy::Url() const {
    return fmt::format("http://127.0.0.1:{}", _port);
}

void AnswerLosingProxy::LoseNextAnswerTo(std::string path) {
    const std::lock_guard lock(_mutex);
    _losing = std::move(path);
}

int AnswerLosingProxy::AnswersLost() const {
    const std::lock_guard lock(_mutex);
    return _lost;
}

int AnswerLosingProxy::PostsTo(const std::string& path) const {
    const std::lock_guard lock(_mutex);
    return int(std::ranges::count(_posts, path));
}

bool AnswerLosingProxy::LosesAnswer(const std::string& path, int requestsBefore) {
    const std::lock_guard lock(_mutex);
    _posts.push_back(path);
    // A post on a fresh connection leaves the path armed. A loss disarms it, so the client's
    // repeat gets its answer.
    if (_losing != path || requestsBefore == 0) return false;
    _losing.clear();
    ++_lost;
    return true;
}

void AnswerLosingProxy::Serve(int client) {
    const int server = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(_serverPort);
    if (connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        for (int requests = 0;; ++requests) {
            const auto request = ReadMessage(client);
            if (!request || !SendAll(server, *request)) break;
            // The upgrade request has already gone to the server, so Pump also carries the answer
            // to it.
            if (request->find("\r\nUpgrade:") != std::string::npos ||
                request->find("\r\nupgrade:") != std::string::npos) {
                Pump(client, server);
                break;
            }
            // Waiting for the answer before dropping it means that the server has acted on the
            // request by then.
            const auto answer = ReadMessage(server);
            const auto start = request->find(' ') + 1;
            const std::string path = request->substr(start, request->find(' ', start) - start);
            const bool lost = request->starts_with("POST") && LosesAnswer(path, requests);
            if (!answer || lost || !SendAll(client, *answer)) break;
        }
    }
    close(server);
    // Leaves the descriptor open for the destructor: closed here, its number could be reused while
    // _clients still lists it.
    shutdown(client, SHUT_RDWR);
}
