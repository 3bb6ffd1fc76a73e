/*
 * Runs one WebSocket to the server on a thread of its own and offers it to the main thread as
 * messages, requests and events. Public calls are posted to the `Link`, which sends at once while
 * open, queues while connecting, and otherwise fails requests and discards plain messages. Answers
 * and incoming messages return through the dispatcher. When the socket is lost, `Drop` fails what
 * is pending and schedules the next `Connect`. Link state is touched only on the link's thread, so
 * it needs no lock.
 */
#include "hosted/connection/Connection.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <stdexcept>
#include <thread>

#include "engine/core/Dispatcher.h"
#include "engine/core/PendingWork.h"
#include "hosted/connection/DelayLine.h"
#include "hosted/connection/WebSocket.h"
#include "protocol/Session.h"

namespace hosted {
namespace {

namespace asio = boost::asio;
using namespace std::chrono_literals;
using protocol::Channel;

constexpr auto FirstRetry = 250ms;
constexpr auto SlowestRetry = 4000ms;
/// How long closing waits for the server to take what was sent last.
constexpr auto Farewell = 1s;

}  // namespace

/// The connection's own thread. The public functions hand their work to it; it touches the owner only through
/// the dispatcher.
class Connection::Link {
public:
    // The work guard keeps `run` from returning while there is nothing to do; only `stop` ends the
    // thread.
    Link(Connection& owner, ServerAddress address)
        : _owner(owner),
          _life(owner.Life()),
          _address(std::move(address)),
          _outward(_context, owner._settings.Delay, owner._settings.Jitter),
          _inward(_context, owner._settings.Delay, owner._settings.Jitter),
          _thread([this, busy = asio::make_work_guard(_context)] { _context.run(); }) {}

    ~Link() {
        asio::post(_context, [this] {
            _closing = true;
            if (!_open) return _context.stop();
            // An empty request goes out behind everything sent earlier, and its answer, or its
            // failure in `Drop`, stops the thread. The timer bounds the wait if neither comes.
            Transmit({Channel::Session, {}, [this](auto) { _context.stop(); }});
            _retry.expires_after(Farewell);
            _retry.async_wait([this](auto) { _context.stop(); });
        });
        _thread.join();
    }

    void Send(Channel channel, std::string payload, Callback<std::string> onAnswer) {
        Message message{channel, std::move(payload)};
        // Wrapped on the calling thread, so the pending work is counted from the moment of the
        // call.
        if (onAnswer) message.OnAnswer = ToMainThread(std::move(onAnswer));
        asio::post(_context, [this, message = std::move(message)]() mutable {
            if (_open) return Transmit(std::move(message));
            // A request tries to connect right away instead of waiting for the retry timer. A
            // plain message does not, and is dropped silently if there is no socket.
            if (message.OnAnswer) Connect();
            if (_socket) {
                _waiting.push_back(std::move(message));
            } else if (message.OnAnswer) {
                message.OnAnswer({.Error = "No network connection."});
            }
        });
    }

    // Makes an empty request and runs the action on its answer, behind the messages that arrived
    // before it. The result is ignored, so the action also runs if the connection drops; when not
    // open it is queued at once.
    void AfterIncoming(engine::Action action) {
        Answer answer = ToMainThread([action = std::move(action)](const auto&) { action(); });
        asio::post(_context, [this, answer = std::move(answer)]() mutable {
            _open ? Transmit({Channel::Session, {}, std::move(answer)}) : answer({});
        });
    }

    void Identify(std::string deviceKey) {
        asio::post(_context, [this, deviceKey = std::move(deviceKey), due = engine::PendingWork()] {
            _deviceKey = deviceKey;
            // While connecting it waits its turn, since what is ahead of it belongs to the user before.
            if (_open) {
                Transmit(Identification());
            } else if (_socket) {
                // Without a socket, storing the key is enough, because `Connect` queues the
                // identification itself.
                _waiting.push_back(Identification());
            }
        });
    }

    void SetEnabled(bool enabled) {
        asio::post(_context, [this, enabled, due = engine::PendingWork()] {
            _enabled = enabled;
            if (!enabled) return Drop("No network connection.");
            Connect();
            // This empty request does nothing but hold `due` until the new connection has answered
            // or failed.
            if (!_open) _waiting.push_back({Channel::Session, {}, [due](auto) {}});
        });
    }

private:
    /// Called once, on this thread.
    using Answer = std::function<void(Result<std::string>)>;
    struct Message {
        Channel Service;
        std::string Payload;
        Answer OnAnswer;
    };

    // Wraps a callback so that the link's thread can call it while the callback itself runs
    // through the dispatcher. It is moved out on the call, which is why an `Answer` must not be
    // called twice.
    Answer ToMainThread(Callback<std::string> callback) const {
        return
            [life = _life, callback = std::move(callback), due = engine::PendingWork()](auto result) mutable {
                engine::Dispatcher::Enqueue(
                    life, [callback = std::move(callback), result = std::move(result)] { callback(result); });
            };
    }

    Message Identification() const {
        // The key is captured, so a refusal names the key that was sent even if `_deviceKey` has
        // changed by then.
        return {Channel::Session, std::string(protocol::IdentifyPrefix) + _deviceKey,
                ToMainThread([&owner = _owner, key = _deviceKey](const Result<std::string>& answer) {
                    if (answer.Value == protocol::UnknownKey) owner.KeyRefused(key);
                })};
    }

    void Connect() {
        // Does nothing while a socket exists, so a retry timer that fires after a request has
        // already connected is harmless.
        if (_socket || !_enabled || _closing) return;
        // Queued before the socket opens and ahead of later messages, so the server knows the user
        // before it reads their requests.
        if (!_deviceKey.empty()) _waiting.push_back(Identification());
        _socket = WebSocket::Open(_context, _address,
                                  {.Opened = [this] { OnOpened(); },
                                   .Received = [this](std::string text) { OnReceived(std::move(text)); },
                                   .Lost = [this](const std::string& reason) { Drop(reason); }});
    }

    void OnOpened() {
        _open = true;
        _retryAfter = FirstRetry;
        Announce(true);
        for (auto& message : std::exchange(_waiting, {})) Transmit(std::move(message));
    }

    void Transmit(Message message) {
        // Numbers start at 1, which leaves 0 to mean that no answer is expected.
        const std::uint64_t request = message.OnAnswer ? ++_lastRequest : 0;
        std::string text = protocol::Frame{message.Service, request, message.Payload}.Encode();
        // Checked before the request is registered, so an oversized one fails at once and leaves
        // no entry behind. Without a callback it is discarded silently.
        if (text.size() > protocol::MaxClientFrameBytes) {
            if (message.OnAnswer) message.OnAnswer({.Error = "The request is too large."});
            return;
        }
        if (message.OnAnswer) _unanswered.emplace(request, std::move(message.OnAnswer));
        _outward.Pass([this, text = std::move(text)] { _socket->Send(text); });
    }

    void OnReceived(std::string text) {
        _inward.Pass([this, text = std::move(text)] {
            const auto frame = protocol::Frame::Decode(text);
            if (!frame) return;
            std::string payload(frame->Payload);
            // Request 0 marks a message the server sent unasked, which goes to the channel's
            // event. Other numbers are looked up and removed, so an unknown or repeated answer is
            // ignored.
            if (frame->Request == 0) {
                engine::Dispatcher::Enqueue(
                    _life, [&owner = _owner, channel = frame->Service, payload = std::move(payload)] {
                        owner.Received(channel)(payload);
                    });
            } else if (auto request = _unanswered.extract(frame->Request)) {
                request.mapped()({std::move(payload)});
            }
        });
    }

    // Ends the current connection, whether it failed, was lost or was disabled, and fails all that
    // was waiting or unanswered with `reason`.
    void Drop(const std::string& reason) {
        if (const auto socket = std::exchange(_socket, nullptr)) socket->Abort();
        // Both lines are cleared with the socket, since a delayed send would otherwise use the
        // null `_socket`.
        _outward.Clear();
        _inward.Clear();
        // A connection attempt that never opened is not announced as a disconnection.
        if (std::exchange(_open, false)) Announce(false);
        for (auto& [request, answer] : std::exchange(_unanswered, {})) answer({.Error = reason});
        for (auto& message : std::exchange(_waiting, {})) {
            if (message.OnAnswer) message.OnAnswer({.Error = reason});
        }
        // Setting the timer cancels an earlier wait, whose handler then gets an error and does not
        // connect.
        _retry.expires_after(_retryAfter);
        _retry.async_wait([this](boost::system::error_code error) {
            if (!error) Connect();
        });
        // Successive failures wait 250, 500, 1000, 2000 and then 4000 ms each time, until
        // `OnOpened` resets the delay.
        _retryAfter = std::min(_retryAfter * 2, SlowestRetry);
    }

    void Announce(bool connected) {
        engine::Dispatcher::Enqueue(_life, [&owner = _owner, connected] {
            // The flag is changed on the main thread before the event, so handlers and
            // `CheckReachable` read it without a lock.
            owner._connected = connected;
            owner.ConnectedChanged(connected);
        });
    }

    Connection& _owner;
    const engine::Lifetime _life;
    const ServerAddress _address;
    asio::io_context _context{1};
    asio::steady_timer _retry{_context};
    std::chrono::milliseconds _retryAfter = FirstRetry;
    DelayLine _outward;
    DelayLine _inward;
    /// Set while connecting and while open.
    std::shared_ptr<WebSocket> _socket;
    bool _open = false;
    bool _enabled = false;
    bool _closing = false;
    std::string _deviceKey;
    std::vector<Message> _waiting;
    std::map<std::uint64_t, Answer> _unanswered;
    std::uint64_t _lastRequest = 0;
    // Declared last, so that the members its function uses are constructed before it starts.
    std::thread _thread;
};

Connection::Connection(ConnectionSettings settings) : _settings(std::move(settings)) {
    // Without a URL there is no link: requests fail, plain messages vanish and `NetworkAvailable`
    // stays false.
    if (_settings.ServerUrl.empty()) return;
    while (_settings.ServerUrl.ends_with('/')) _settings.ServerUrl.pop_back();
    const auto address = ServerAddress::Parse(_settings.ServerUrl);
    if (!address) throw std::invalid_argument("The server's address must start with https:// or http://.");
    if (!address->IsPrivate() && !_settings.AllowPlainHttp) {
        throw std::invalid_argument("A server on another machine needs https://, or --allow-plain-http.");
    }
    // Created only after the address was accepted, so a rejected one starts no thread. The link
    // reads `_settings`, which must be complete by now.
    _link = std::make_unique<Link>(*this, *address);
    _link->SetEnabled(true);
}

// Destroying the link joins its thread, which may block for the length of the farewell.
Connection::~Connection() = default;

std::string Connection::Url(std::string_view path) const {
    return _settings.ServerUrl + std::string(path);
}

bool Connection::NetworkAvailable() const {
    // Tells whether the network is switched on, not whether the socket is open.
    return _link && !_cut;
}

void Connection::SetNetworkAvailable(bool available) {
    _cut = !available;
    if (_link) _link->SetEnabled(available);
}

void Connection::CheckReachable(std::function<void(bool)> onAnswer) {
    // `_cut` is checked too, because the announcement that clears `_connected` arrives later
    // through the dispatcher.
    if (_connected && !_cut) {
        return engine::Dispatcher::Enqueue(*this, [onAnswer] { engine::Call(onAnswer, true); });
    }
    // An empty request makes the link try to connect; any answer from the server counts as
    // reachable.
    Request(Channel::Session, {}, [onAnswer](const auto& answer) { engine::Call(onAnswer, bool(answer)); });
}

void Connection::Send(Channel channel, std::string payload) {
    if (_link) _link->Send(channel, std::move(payload), nullptr);
}

void Connection::Request(Channel channel, std::string payload, Callback<std::string> onAnswer) {
    // An empty callback would make the link treat this as a plain message, which neither connects
    // nor is numbered.
    if (!onAnswer) onAnswer = [](const auto&) {};
    if (_link) return _link->Send(channel, std::move(payload), std::move(onAnswer));
    engine::Dispatcher::Enqueue(*this, [onAnswer] { onAnswer({.Error = "There is no server."}); });
}

void Connection::AfterIncoming(engine::Action action) {
    _link ? _link->AfterIncoming(std::move(action)) : engine::Dispatcher::Enqueue(*this, std::move(action));
}

void Connection::Identify(std::string deviceKey) {
    if (_link) _link->Identify(std::move(deviceKey));
}

}  // namespace hosted
