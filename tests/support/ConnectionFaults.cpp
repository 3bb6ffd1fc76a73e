/*
 * Relays connections between a socket in a temporary folder and the database's, one thread for
 * each, and splits both directions into whole messages. FromClient can answer a ROLLBACK in the
 * database's stead, and ToClient can end the connection after a COMMIT. Each fault has an atomic
 * flag that the first relay to meet its case clears, so one request makes one fault whatever the
 * number of connections. Both methods return false to make Relay shut the two sockets down.
 */
#include "ConnectionFaults.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <stdexcept>

namespace test {

namespace {

/// PostgreSQL's name for the socket of its default port in a folder.
constexpr auto SocketName = ".s.PGSQL.5432";

// Throws rather than cut a long path short, which would name another socket; the copy includes the
// terminating zero.
sockaddr_un AddressOf(const std::string& path) {
    sockaddr_un address{.sun_family = AF_UNIX};
    if (path.size() >= sizeof address.sun_path) throw std::invalid_argument("The socket's path is too long.");
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

// One send may take only part of the data, so the view shrinks until nothing is left. MSG_NOSIGNAL
// turns a closed peer into a false result instead of a SIGPIPE that would end the test.
bool SendAll(int socket, std::string_view data) {
    while (!data.empty()) {
        const ssize_t sent = send(socket, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data.remove_prefix(std::size_t(sent));
    }
    return true;
}

/// Reads what has come onto the end of `said`; false once the socket has closed.
bool Receive(int socket, std::string& said) {
    char buffer[65536];
    const ssize_t got = recv(socket, buffer, sizeof buffer, 0);
    if (got <= 0) return false;
    said.append(buffer, std::size_t(got));
    return true;
}

/// The size of the whole message at the start of `said`, once it has all come. Each is a letter and a length
/// that counts itself, but for the client's first, which has no letter.
std::optional<std::size_t> WholeMessage(const std::string& said, bool typed) {
    // A first message of length 8 has 8 bytes in all, while a later one with length 8 has 9, as
    // its letter is not counted.
    const std::size_t letter = typed ? 1 : 0;
    if (said.size() < letter + 4) return std::nullopt;
    std::uint32_t length = 0;
    std::memcpy(&length, said.data() + letter, sizeof length);
    const std::size_t size = letter + ntohl(length);
    if (said.size() < size) return std::nullopt;
    return size;
}

// Compares only the start of the body, which follows the letter and the four bytes of length. A
// caller that wants the whole text must include its terminating zero.
bool Is(std::string_view message, char letter, std::string_view text) {
    return message.size() >= 5 + text.size() && message[0] == letter &&
           message.substr(5, text.size()) == text;
}

// The length counts itself and the body: Message('Z', "E") has length 5 and is 6 bytes long.
std::string Message(char letter, const std::string& body) {
    const std::uint32_t length = htonl(std::uint32_t(4 + body.size()));
    std::string message(1, letter);
    message.append(reinterpret_cast<const char*>(&length), sizeof length);
    return message + body;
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

ConnectionFaults::ConnectionFaults(const std::string& address) {
    // The new socket gets the same file name in another folder, so changing `host=` alone leads
    // clients to it.
    auto [folder, through] = SwapHost(address, _folder.Path().string());
    _socket = folder + "/" + SocketName;
    _address = std::move(through);
    _listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un own = AddressOf((_folder.Path() / SocketName).string());
    if (bind(_listener, reinterpret_cast<const sockaddr*>(&own), sizeof own) != 0 ||
        listen(_listener, 16) != 0) {
        close(_listener);
        throw std::runtime_error("Cannot listen on the socket.");
    }
    // Started last, since the thread reads `_listener` and `_socket` at once.
    _accepting = std::jthread([this] { Accept(); });
}

ConnectionFaults::~ConnectionFaults() {
    // Each wakes what waits on it.
    shutdown(_listener, SHUT_RDWR);
    // Accept must be over before the mutex is held here: it locks it for each client, and the join
    // would otherwise wait forever.
    _accepting.join();
    const std::scoped_lock lock(_mutex);
    for (const int socket : _sockets) shutdown(socket, SHUT_RDWR);
    // Waits for the relays, which the shutdowns above have woken, so that none still uses a
    // descriptor when it is closed.
    _relays.clear();
    for (const int socket : _sockets) close(socket);
    close(_listener);
}

void ConnectionFaults::Accept() {
    for (;;) {
        const int client = accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        // A failed accept ends the thread; the destructor's shutdown of the listener brings this
        // about.
        if (client < 0) return;
        const int database = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un theirs = AddressOf(_socket);
        const std::scoped_lock lock(_mutex);
        _sockets.insert(_sockets.end(), {client, database});
        if (connect(database, reinterpret_cast<const sockaddr*>(&theirs), sizeof theirs) != 0) {
            // The client sees its connection end, and later clients are still accepted.
            shutdown(client, SHUT_RDWR);
            continue;
        }
        _relays.emplace_back([this, client, database] { Relay(client, database); });
    }
}

bool ConnectionFaults::FromClient(int client, int database, std::string& said, bool& started) {
    if (!Receive(client, said)) return false;
    // One read may bring several messages or part of one; a part stays in `said` until the rest
    // comes. `started` is looked at anew each time because the first message changes it.
    while (const auto size = WholeMessage(said, started)) {
        const std::string_view message(said.data(), *size);
        // The flag is tested last, so other messages do not use it up. Without a terminating zero
        // in the text, "ROLLBACK TO" a savepoint matches as well.
        if (started && Is(message, 'Q', "ROLLBACK") && _failRollback.exchange(false)) {
            ++_made;
            // Each field is a letter, its text and a zero, and one more zero ends the list. The
            // zeros are added as characters because a plain literal would stop at the first.
            const std::string error = std::string("SERROR") + '\0' + "Mthe link failed" + '\0' + '\0';
            // The client waits for the 'Z' message before it goes on, and its "E" says that the
            // transaction has failed. The database has heard nothing, so its transaction is still
            // open.
            if (!SendAll(client, Message('E', error) + Message('Z', "E"))) return false;
        } else if (!SendAll(database, message)) {
            return false;
        }
        started = true;
        // `message` is a view into `said`, so this must come after its last use.
        said.erase(0, *size);
    }
    return true;
}

bool ConnectionFaults::ToClient(int client, std::string& said) {
    while (const auto size = WholeMessage(said, true)) {
        const std::string_view message(said.data(), *size);
        if (!SendAll(client, message)) return false;
        // Tested after the send, so the client has the answer to its COMMIT before the connection
        // ends. The zero keeps longer tags that begin with COMMIT from matching.
        if (Is(message, 'C', std::string("COMMIT\0", 7)) && _cutAfterCommit.exchange(false)) {
            ++_made;
            return false;
        }
        said.erase(0, *size);
    }
    return true;
}

void ConnectionFaults::Relay(int client, int database) {
    // The buffers and `started` belong to this one connection, so relays share only the atomic
    // members and need no lock.
    std::string fromClient, fromDatabase;
    bool started = false;
    pollfd sockets[] = {{.fd = client, .events = POLLIN}, {.fd = database, .events = POLLIN}};
    for (bool open = true; open && poll(sockets, 2, -1) > 0;) {
        // A hangup or an error also sets `revents`; the read then fails and ends the loop.
        if (sockets[0].revents != 0) open = FromClient(client, database, fromClient, started);
        if (open && sockets[1].revents != 0)
            open = Receive(database, fromDatabase) && ToClient(client, fromDatabase);
    }
    // Shut down but not closed: the descriptors are still in `_sockets`, and the destructor closes
    // them.
    shutdown(client, SHUT_RDWR);
    shutdown(database, SHUT_RDWR);
}

}  // namespace test
