#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// Stands between the game and a server on loopback, and loses answers the way a network does: the request
/// reaches the server, which acts on it, and the connection closes before the answer is back.
class AnswerLosingProxy {
public:
    explicit AnswerLosingProxy(std::uint16_t serverPort);
    ~AnswerLosingProxy();

    std::string Url() const;
    /// The next post to this path that comes on a connection which has carried a request before. A client
    /// may send such a post again by itself, on a fresh connection.
    void LoseNextAnswerTo(std::string path);
    int AnswersLost() const;
    /// The posts to this path that reached the server.
    int PostsTo(const std::string& path) const;

private:
    void Serve(int client);
    bool LosesAnswer(const std::string& path, int requestsBefore);

    int _socket;
    std::uint16_t _port = 0;
    std::uint16_t _serverPort;
    mutable std::mutex _mutex;
    std::string _losing;
    int _lost = 0;
    std::vector<std::string> _posts;
    std::vector<int> _clients;
    std::vector<std::jthread> _connections;
    std::jthread _thread;
};
