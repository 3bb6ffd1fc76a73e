#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// An HTTP server on loopback for the answers that the real one never gives. It signs anybody in, and answers
/// every other request from a script.
class ScriptedServer {
public:
    /// The request is read, and the connection closed without an answer.
    static constexpr int LostAnswer = 0;

    struct Request {
        std::string Path;
        std::string Body;
        std::string IdempotencyKey;
        std::string Authorization;
    };

    ScriptedServer();
    ~ScriptedServer();

    std::string Url() const;
    /// Queues the answer to the next post; without one it is an empty 200.
    void Answer(int status, std::string body = {});
    void Publish(std::map<std::string, std::string> configuration);
    /// The posts so far, sign-ins aside.
    std::vector<Request> Posts() const;

private:
    void Serve(int client);
    std::pair<int, std::string> Respond(bool isPost, const Request& request);

    int _socket;
    int _port = 0;
    mutable std::mutex _mutex;
    std::deque<std::pair<int, std::string>> _script;
    std::map<std::string, std::string> _configuration;
    std::vector<Request> _posts;
    std::jthread _thread;
};
