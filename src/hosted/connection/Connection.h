#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "hosted/connection/ConnectionSettings.h"
#include "hosted/connection/Result.h"
#include "protocol/Frame.h"

namespace hosted {

/// The one WebSocket to the server, shared by the database, push and rooms. It connects by itself and again
/// after a loss. Use it on the main thread; answers, messages and events arrive there in the order received.
class Connection : public engine::Object {
public:
    explicit Connection(ConnectionSettings settings);
    ~Connection() override;

    const ConnectionSettings& Settings() const { return _settings; }
    /// The server's address followed by `path`, which starts with a slash.
    std::string Url(std::string_view path = {}) const;

    bool IsConnected() const { return _connected; }
    /// Raised with the new value of `IsConnected`. The server forgets a socket's listeners and rooms with it.
    engine::Event<bool> ConnectedChanged;

    /// False while the network is cut, and when there is no server to reach.
    bool NetworkAvailable() const;
    /// Cutting the network drops the socket and fails every request, HTTP included, until it is restored.
    void SetNetworkAvailable(bool available);

    /// Answers in a later frame: true without a round trip while connected, otherwise by trying to connect.
    void CheckReachable(std::function<void(bool)> onAnswer);

    /// Sends a message that has no answer. It is lost if there is no connection and none is being made.
    void Send(protocol::Channel channel, std::string payload);
    /// Connects first if need be. Fails if that fails, or if the connection is lost before the answer.
    void Request(protocol::Channel channel, std::string payload, Callback<std::string> onAnswer);
    /// Raised for each message on the channel that is not an answer.
    engine::Event<std::string_view>& Received(protocol::Channel channel) { return _received[channel]; }

    /// Runs the action after everything that the server has sent so far. Safe from any thread.
    void AfterIncoming(engine::Action action);

    /// Tells the server, now and on each connect, who is signed in; an empty key means nobody.
    void Identify(std::string deviceKey);
    /// Raised with a key that the server does not know, as after the account's deletion.
    engine::Event<std::string> KeyRefused;

private:
    class Link;

    ConnectionSettings _settings;
    bool _connected = false;
    bool _cut = false;
    std::map<protocol::Channel, engine::Event<std::string_view>> _received;
    std::unique_ptr<Link> _link;
};

}  // namespace hosted
