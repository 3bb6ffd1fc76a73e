/*
 * Listens on a socket in a temporary folder and pairs each client with a connection of its own to
 * the database. Accept runs on one thread and starts a Relay thread for each pair. Relay cuts the
 * database's stream into messages to find the answer to a COMMIT, and the first relay to find one
 * while `_armed` is set takes the flag and ends its connection. Relays only shut sockets down; the
 * destructor closes them once the threads are done.
 */
#include "CommitCutter.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace test {

namespace {

/// PostgreSQL's name for the socket of its default port in a folder.
constexpr auto SocketName = ".s.PGSQL.5432";

// The path must leave room for its terminating zero, hence `>=`: where `sun_path` has 108 bytes,
// 107 characters fit.
sockaddr_un AddressOf(const std::string& path) {
    sockaddr_un address{.sun_family = AF_UNIX};
    if (path.size() >= sizeof address.sun_path) throw std::invalid_argument("The socket's path is too long.");
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

bool SendAll(int socket, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t sent = send(socket, data, size, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        size -= std::size_t(sent);
    }
    return true;
}

/// The value of `host=` in the address, and the address with another in its place.
std::pair<std::string, std::string> SwapHost(const std::string& address, const std::string& host) {
    const std::size_t start = address.find("host=");
    if (start == address.npos) throw std::invalid_argument("The address names no socket folder.");
    const std::size_t value = start + 5;
    const std::size_t end = std::min(address.find('&', value), address.size());
    return {address.substr(value, end - value), address.substr(0, value) + host + address.substr(end)};
}

}  // namespace

CommitCutter::CommitCutter(const std::string& address) {
    auto [folder, through] = SwapHost(address, _folder.Path().string());
    _socket = folder + "/" + SocketName;
    _address = std::move(through);
    _listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un own = AddressOf((_folder.Path() / SocketName).string());
    if (bind(_listener, reinterpret_cast<const sockaddr*>(&own), sizeof own) != 0 ||
        listen(_listener, 16) != 0) {
        // The destructor does not run when the constructor throws, so the listener is closed here.
        close(_listener);
        throw std::runtime_error("Cannot listen on the socket.");
    }
    _accepting = std::jthread([this] { Accept(); });
}

CommitCutter::~CommitCutter() {
    // Each wakes what waits on it.
    shutdown(_listener, SHUT_RDWR);
    // Joined before the lock is taken, as Accept may need the mutex to finish. After this no
    // socket or relay can be added.
    _accepting.join();
    const std::scoped_lock lock(_mutex);
    for (const int socket : _sockets) shutdown(socket, SHUT_RDWR);
    // Clearing joins the threads. The sockets are closed only afterwards, since a closed
    // descriptor's number could be given out again while a relay still used it.
    _relays.clear();
    for (const int socket : _sockets) close(socket);
    close(_listener);
}

void CommitCutter::Accept() {
    for (;;) {
        const int client = accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) return;
        const int database = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un theirs = AddressOf(_socket);
        const std::scoped_lock lock(_mutex);
        // Both are noted before the connection is tried, so that the destructor closes them even
        // if it fails.
        _sockets.insert(_sockets.end(), {client, database});
        if (connect(database, reinterpret_cast<const sockaddr*>(&theirs), sizeof theirs) != 0) {
            shutdown(client, SHUT_RDWR);
            continue;
        }
        _relays.emplace_back([this, client, database] { Relay(client, database); });
    }
}

void CommitCutter::Relay(int client, int database) {
    // What the database says is passed on a whole message at a time, each a letter and a length that counts
    // itself; the client's words go on as they come.
    std::string said;
    char buffer[65536];
    pollfd sockets[] = {{.fd = client, .events = POLLIN}, {.fd = database, .events = POLLIN}};
    while (poll(sockets, 2, -1) > 0) {
        if (sockets[0].revents != 0) {
            const ssize_t got = recv(client, buffer, sizeof buffer, 0);
            if (got <= 0 || !SendAll(database, buffer, std::size_t(got))) break;
        }
        if (sockets[1].revents != 0) {
            const ssize_t got = recv(database, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            said.append(buffer, std::size_t(got));
            while (said.size() >= 5) {
                std::uint32_t length = 0;
                std::memcpy(&length, said.data() + 1, sizeof length);
                // The length leaves out the letter. For the answer to COMMIT it is 4 + 7 = 11, so
                // the message has 12 bytes and its text starts at byte 5.
                const std::size_t size = 1 + ntohl(length);
                if (said.size() < size) break;
                if (!SendAll(client, said.data(), size)) break;
                // The explicit 7 keeps the zero in the comparison, so "COMMIT PREPARED" does not
                // match. Nor does the COMMIT of a failed transaction, which PostgreSQL answers
                // with ROLLBACK.
                const bool isCommit = said[0] == 'C' && said.compare(5, 7, std::string("COMMIT\0", 7)) == 0;
                said.erase(0, size);
                // `isCommit` is tested first so that other messages leave the flag set; the
                // exchange lets just one relay cut for each arming. What is left in `said` is
                // dropped.
                if (isCommit && _armed.exchange(false)) {
                    ++_cuts;
                    shutdown(client, SHUT_RDWR);
                    shutdown(database, SHUT_RDWR);
                    return;
                }
            }
        }
    }
    shutdown(client, SHUT_RDWR);
    shutdown(database, SHUT_RDWR);
}

}  // namespace test
