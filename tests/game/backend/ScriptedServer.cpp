/*
 * Runs a small HTTP server on loopback whose answers come from a queue that a test fills. The
 * constructor binds, listens and starts one thread, which takes connections one after another:
 * Serve reads a single request, Respond picks the answer, and the connection is closed. The test's
 * thread queues answers and reads the recorded posts while the server's thread uses both, so one
 * mutex guards them together with the configuration. An answer has to be queued before the call
 * that should receive it.
 */
#include "ScriptedServer.h"

#include <fmt/format.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/Format.h"
#include "protocol/Accounts.h"
#include "protocol/Routes.h"

namespace {

// The name must match in case and be followed by a colon and one space; a header written otherwise
// counts as absent and gives an empty string.
std::string HeaderOf(const std::string& head, std::string_view name) {
    const auto label = fmt::format("\r\n{}: ", name);
    const auto at = head.find(label);
    if (at == std::string::npos) return {};
    const auto start = at + label.size();
    return head.substr(start, head.find('\r', start) - start);
}

}  // namespace

ScriptedServer::ScriptedServer() : _socket(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    // The port was left at zero, so the system picks a free one, and getsockname writes it back
    // into address.
    if (bind(_socket, generic, size) || listen(_socket, 16) || getsockname(_socket, generic, &size)) {
        throw std::runtime_error("cannot listen on loopback");
    }
    _port = ntohs(address.sin_port);
    _thread = std::jthread([this] {
        for (int client; (client = accept(_socket, nullptr, nullptr)) >= 0; close(client)) Serve(client);
    });
}

ScriptedServer::~ScriptedServer() {
    // Shutting down makes the blocked accept fail, which ends the thread's loop; without it the
    // join would wait forever. The descriptor is closed last, when no thread uses it any more.
    shutdown(_socket, SHUT_RDWR);
    _thread.join();
    close(_socket);
}

std::string ScriptedServer::Url() const {
    return fmt::format("http://127.0.0.1:{}", _port);
}

void ScriptedServer::Answer(int status, std::string body) {
    const std::lock_guard lock(_mutex);
    _script.emplace_back(status, std::move(body));
}

void ScriptedServer::Publish(std::map<std::string, std::string> configuration) {
    const std::lock_guard lock(_mutex);
    _configuration = std::move(configuration);
}

std::vector<ScriptedServer::Request> ScriptedServer::Posts() const {
    const std::lock_guard lock(_mutex);
    return _posts;
}

void ScriptedServer::Serve(int client) {
    std::string head;
    // Reading byte by byte stops exactly at the blank line, so the body is still whole for the
    // read below.
    for (char byte; !head.ends_with("\r\n\r\n"); head += byte) {
        if (recv(client, &byte, 1, 0) != 1) return;
    }
    const auto path = head.find(' ') + 1;
    Request request{head.substr(path, head.find(' ', path) - path),
                    std::string(base::ParseInt(HeaderOf(head, "Content-Length")).value_or(0), '\0'),
                    HeaderOf(head, protocol::IdempotencyHeader), HeaderOf(head, "Authorization")};
    if (!request.Body.empty() && recv(client, request.Body.data(), request.Body.size(), MSG_WAITALL) < 0)
        return;

    const auto [status, body] = Respond(head.starts_with("POST"), request);
    if (status == LostAnswer) return;
    const auto reply = fmt::format("HTTP/1.1 {} X\r\nConnection: close\r\nContent-Length: {}\r\n\r\n{}",
                                   status, body.size(), body);
    send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
}

std::pair<int, std::string> ScriptedServer::Respond(bool isPost, const Request& request) {
    const std::lock_guard lock(_mutex);
    if (request.Path == protocol::ConfigurationPath) return {200, base::ToJson(_configuration)};
    if (!isPost) return {404, ""};
    if (request.Path.starts_with(protocol::AuthPath)) {
        return {200, base::ToJson(protocol::SignInReply{{"me"}, "key", "T", 3600})};
    }
    // Recorded before an answer is chosen, so a post whose answer is lost is listed too.
    _posts.push_back(request);
    if (_script.empty()) return {200, ""};
    auto answer = std::move(_script.front());
    _script.pop_front();
    return answer;
}
