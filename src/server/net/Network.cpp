#include "server/net/Network.h"

#include <fmt/format.h>

#include <pthread.h>
#include <sys/resource.h>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <future>
#include <list>
#include <memory>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "base/SqlConnection.h"
#include "base/Utf8.h"
#include "protocol/Accounts.h"
#include "protocol/Database.h"
#include "protocol/Refusals.h"
#include "protocol/Routes.h"
#include "protocol/Session.h"
#include "server/accounts/Secrets.h"
#include "server/net/CallPool.h"
#include "server/net/CallsInFlight.h"
#include "server/net/Connections.h"
#include "server/rooms/RoomService.h"
#include "server/store/FollowerThread.h"
#include "server/store/StoreThread.h"
#include "server/voice/VoiceService.h"

namespace server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using namespace std::chrono_literals;
using asio::awaitable;
using asio::use_awaitable;
using asio::ip::tcp;
using Request = http::request<http::string_body>;

constexpr auto RequestTimeout = 60s;
/// A ping goes out after half of it, so a silent client is dropped within one and a half times this.
constexpr auto IdleTimeout = 6s;
constexpr std::size_t MostQueuedBytes = 4 << 20;
/// The parser bounds a header and a body, but would wait for the end of a chunk's first line for ever.
constexpr std::size_t MostUnparsedBytes = 64 * 1024;
/// A socket's frames with the store at once; those after them wait on the socket, so that its room and voice
/// frames are still read. Once this many more wait as well, the socket is not read from.
constexpr int MostPendingFrames = 16;
constexpr std::size_t MostWaitingFrames = 16;
constexpr int MostSlowRequests = 32;
/// Of one owner's, behind the one that runs.
constexpr std::size_t MostWaitingForWorker = 4;
/// Before a request is refused for the others of its player's that are unanswered, so that a client that
/// sends again at once keeps this thread no busier; a waiting connection costs nothing.
constexpr auto RefusalPause = 1s;
constexpr std::string_view TooManyAtOnceText = "Too many at once. Try again when they are done.";
constexpr int Unavailable = 503;
/// As long as a transaction is tried again.
constexpr auto StuckStore = 10s;
/// How often a server that shares its database looks for what the others have committed. A look on
/// PostgreSQL is one read of an index, on a connection and a thread of the follower's own; after looks that
/// found nothing that any socket here listens to, it looks less often, down to once in the slowest interval.
constexpr auto FollowingInterval = 5ms;
constexpr auto PostgresFollowingInterval = 2ms;
constexpr auto PostgresSlowestFollowing = 8ms;
/// How often it tells the others of its rooms, and hears of theirs.
constexpr auto RoomsInterval = 200ms;

/// A socket, on the network's thread. It is the peer that the rooms know.
class SocketPeer final : public Peer, public std::enable_shared_from_this<SocketPeer> {
public:
    SocketPeer(tcp::socket socket, Connections::Slot slot, std::chrono::milliseconds identifyDeadline,
               CallsInFlight& framesInFlight, RoomService& rooms, VoiceService& voice,
               StoreThread& storeThread, Hub& hub)
        : _stream(std::move(socket)),
          _slot(std::move(slot)),
          _identifyDeadline(identifyDeadline),
          _unsignedTimer(_stream.get_executor()),
          _framesInFlight(framesInFlight),
          _rooms(rooms),
          _voice(voice),
          _storeThread(storeThread),
          _hub(hub) {}

    awaitable<void> Accept(const Request& upgrade) {
        _stream.set_option(beast::websocket::stream_base::timeout{RequestTimeout, IdleTimeout, true});
        _stream.read_message_max(protocol::MaxClientFrameBytes);
        _stream.auto_fragment(false);
        _stream.binary(true);
        AwaitSignIn();
        co_await _stream.async_accept(upgrade, use_awaitable);
        ReadNext();
    }

    void Send(std::string frame) override {
        if (!_stream.next_layer().is_open()) return;
        _queuedBytes += frame.size();
        if (_queuedBytes > MostQueuedBytes) return Close();
        _outgoing.push_back(std::move(frame));
        if (!_isWriting && _holds == 0) WriteNext();
    }

    /// What is sent from now on waits until as many `Release` calls have come.
    void HoldBack() { ++_holds; }
    void Release() {
        if (--_holds == 0 && !_isWriting && !_outgoing.empty()) WriteNext();
    }

    void Close() override {
        beast::error_code ignored;
        _stream.next_layer().close(ignored);
    }

private:
    /// The peer that the hub knows, on the store's thread. What is done to it reaches the socket after the
    /// commit.
    class HubSide final : public Peer {
    public:
        explicit HubSide(SocketPeer& socket) : _socket(socket) {}

        void Send(std::string frame) override {
            Later([frame = std::move(frame)](SocketPeer& socket) mutable { socket.Send(std::move(frame)); });
        }
        void Close() override { Later(&SocketPeer::Close); }
        void SetUser(std::string userId, bool isBanned) override {
            Peer::SetUser(userId, isBanned);
            Later([userId, isBanned](SocketPeer& socket) { socket.ChangeUser(userId, isBanned); });
        }

    private:
        void Later(std::function<void(SocketPeer&)> step) {
            // The client comes back by itself, and then hears what is true.
            _socket._storeThread.Then([socket = _socket.shared_from_this(), step = std::move(step)](
                                          bool stored) { stored ? step(*socket) : socket->Close(); });
        }

        SocketPeer& _socket;
    };

    void ChangeUser(std::string userId, bool isBanned) {
        const std::string previous = UserId();
        SetUser(std::move(userId), isBanned);
        if (UserId().empty()) {
            AwaitSignIn();
        } else {
            _slot.SetBusy();
            _unsignedTimer.cancel();
        }
        _rooms.OnUserChanged(*this, previous);
        _voice.OnUserChanged(*this, previous);
    }

    /// Until somebody signs in on it, it may be shed, and is closed once its time is up.
    void AwaitSignIn() {
        _slot.SetUnsigned([this] { Close(); });
        _unsignedTimer.expires_after(_identifyDeadline);
        _unsignedTimer.async_wait([this, self = weak_from_this()](beast::error_code error) {
            if (error || self.expired() || !UserId().empty()) return;
            // The answer to a sign-in under way decides.
            if (_isIdentifying) return AwaitSignIn();
            Close();
        });
    }

    void ReadNext() {
        if (_isReading || _hasEnded || _isIdentifying || _isPausing || _waiting.size() == MostWaitingFrames)
            return;
        _isReading = true;
        _stream.async_read(_incoming,
                           [this, self = shared_from_this()](beast::error_code error, std::size_t size) {
                               _isReading = false;
                               if (error || !_stream.next_layer().is_open()) return End();
                               OnMessage({static_cast<const char*>(_incoming.data().data()), size});
                               _incoming.clear();
                               // An idle client should not hold on to the room that one large message needed.
                               if (_incoming.capacity() > 4096) _incoming.shrink_to_fit();
                               ReadNext();
                           });
    }

    void OnMessage(std::string_view message) {
        const auto frame = protocol::Frame::Decode(message);
        if (!frame) return Close();
        if (frame->Service == protocol::Channel::Rooms) return OnRoomFrame(_rooms, *frame);
        if (frame->Service == protocol::Channel::Voice) return OnRoomFrame(_voice, *frame);

        // A signed-in player's sockets share his place with the store; signing in and out is never refused.
        const bool counts = frame->Service != protocol::Channel::Session && !UserId().empty();
        auto place = std::make_shared<std::optional<CallsInFlight::Slot>>(
            counts ? _framesInFlight.AdmitAccount(UserId()) : _framesInFlight.Admit({}));
        if (!*place) return Refuse(*frame);
        // The frame after this one may be for the rooms, which must know by then who sent it.
        _isIdentifying = frame->Service == protocol::Channel::Session &&
                         frame->Payload.starts_with(protocol::IdentifyPrefix);
        _waiting.push_back({std::string(message), std::move(place)});
        PassToStore();
    }

    /// A store frame, read and counted against its account's share.
    struct WaitingFrame {
        std::string Message;
        std::shared_ptr<std::optional<CallsInFlight::Slot>> Place;
    };

    void PassToStore() {
        while (_pendingFrames < MostPendingFrames && !_waiting.empty()) {
            WaitingFrame frame = std::move(_waiting.front());
            _waiting.pop_front();
            ++_pendingFrames;
            _storeThread.Run(
                [this, message = std::move(frame.Message)] { _hub.OnMessage(_hubSide, message); },
                [this, self = shared_from_this(), place = std::move(frame.Place)](bool stored) {
                    place->reset();
                    if (!stored) Close();
                    --_pendingFrames;
                    if (!_hasEnded) PassToStore();
                    if (_pendingFrames == 0) _isIdentifying = false;
                    ReadNext();
                });
        }
    }

    /// Answers, after the pause, as the channel answers what it refuses; nothing more is read meanwhile.
    void Refuse(const protocol::Frame& frame) {
        std::string answer;
        if (frame.Request != 0) {
            const std::string payload =
                frame.Service == protocol::Channel::Database
                    ? base::ToJson(protocol::DatabaseReply{.Error = std::string(TooManyAtOnceText)})
                    : std::string(TooManyAtOnceText);
            answer = protocol::Frame{frame.Service, frame.Request, payload}.Encode();
        }
        _isPausing = true;
        auto pause = std::make_shared<asio::steady_timer>(_stream.get_executor(), RefusalPause);
        pause->async_wait(
            [this, self = shared_from_this(), pause, answer = std::move(answer)](beast::error_code) {
                _isPausing = false;
                if (!answer.empty()) Send(answer);
                ReadNext();
            });
    }

    /// The rooms and the voice are served on this thread, so that no match waits for the store.
    void OnRoomFrame(ChannelService& service, const protocol::Frame& frame) {
        try {
            service.OnFrame(*this, frame);
        } catch (const std::exception& error) {
            LogError(error.what());
            Close();
        }
    }

    void End() {
        _hasEnded = true;
        // As if never read: the hub is told of the end after what it has been given.
        _waiting.clear();
        Close();
        _voice.OnClosed(*this);
        _rooms.OnClosed(*this);
        // The outcome keeps this object alive until the hub has let go of it.
        _storeThread.Run([this] { _hub.OnClosed(_hubSide); }, [self = shared_from_this()](bool) {});
    }

    void WriteNext() {
        _isWriting = true;
        _stream.async_write(asio::buffer(_outgoing.front()),
                            [this, self = shared_from_this()](beast::error_code error, std::size_t) {
                                _isWriting = false;
                                if (error) return Close();
                                _queuedBytes -= _outgoing.front().size();
                                _outgoing.pop_front();
                                if (!_outgoing.empty() && _holds == 0) WriteNext();
                            });
    }

    beast::websocket::stream<tcp::socket, false> _stream;
    /// A signed-in player's socket is never shed.
    Connections::Slot _slot;
    std::chrono::milliseconds _identifyDeadline;
    asio::steady_timer _unsignedTimer;
    CallsInFlight& _framesInFlight;
    RoomService& _rooms;
    VoiceService& _voice;
    StoreThread& _storeThread;
    Hub& _hub;
    HubSide _hubSide{*this};
    beast::flat_buffer _incoming;
    std::list<std::string> _outgoing;
    std::size_t _queuedBytes = 0;
    std::deque<WaitingFrame> _waiting;
    int _pendingFrames = 0;
    int _holds = 0;
    bool _isWriting = false;
    bool _isReading = false;
    bool _isIdentifying = false;
    bool _isPausing = false;
    bool _hasEnded = false;
};

/// An IPv6 address in brackets, as a URL has it.
std::string Bracketed(const std::string& host) {
    return host.find(':') == host.npos ? host : "[" + host + "]";
}

std::string PathOf(const Request& request) {
    const std::string target(request.target());
    return target.substr(0, target.find('?'));
}

asio::ip::address Unmapped(const asio::ip::address& address) {
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
    return address;
}

std::string Describe(const asio::ip::address& address) {
    if (address.is_v4()) return address.to_string();
    auto bytes = address.to_v6().to_bytes();
    std::fill(bytes.begin() + bytes.size() / 2, bytes.end(), 0);
    return asio::ip::address_v6(bytes).to_string() + "/64";
}

/// The last hop of the forwarded header, which is the one that the proxy itself added.
std::optional<asio::ip::address> ForwardedFor(const Request& request) {
    std::string_view hops;
    for (const auto& field : request) {
        if (beast::iequals(field.name_string(), "X-Forwarded-For")) hops = field.value();
    }
    const std::size_t comma = hops.rfind(',');
    const std::string last = base::Trim(comma == hops.npos ? hops : hops.substr(comma + 1));
    boost::system::error_code error;
    const auto address = asio::ip::make_address(last, error);
    return error ? std::nullopt : std::optional(Unmapped(address));
}

HttpRequest Translate(Request& request, std::string clientAddress) {
    constexpr std::string_view Bearer = "Bearer ";
    const std::string authorization(request[http::field::authorization]);
    return {.Method = std::string(request.method_string()),
            .Path = PathOf(request),
            .BearerToken = authorization.starts_with(Bearer) ? authorization.substr(Bearer.size()) : "",
            .IdempotencyKey = std::string(request[std::string(protocol::IdempotencyHeader)]),
            .Body = std::move(request.body()),
            .ClientAddress = std::move(clientAddress)};
}

awaitable<void> Write(beast::tcp_stream& stream, HttpResponse response, bool keepAlive) {
    http::response<http::string_body> message;
    message.result(response.Status);
    if (message.result() == http::status::unknown) message.reason("Refused");
    message.set(http::field::content_type, response.ContentType);
    message.set("X-Content-Type-Options", "nosniff");
    message.keep_alive(keepAlive);
    message.body() = std::move(response.Body);
    message.prepare_payload();
    stream.expires_after(RequestTimeout);
    co_await http::async_write(stream, message, use_awaitable);
}

/// Answers a request that was not read to its end. Closing with input unread would reset the connection, and
/// the client would never see why.
awaitable<void> Reject(beast::tcp_stream& stream, beast::error_code error) {
    HttpResponse response{status::BadRequest, "The request is not valid HTTP."};
    if (error == http::error::body_limit || error == http::error::header_limit ||
        error == http::error::buffer_overflow) {
        response = {status::TooLarge, "The request is too large."};
    }
    co_await Write(stream, std::move(response), false);
    stream.socket().shutdown(tcp::socket::shutdown_send);
    stream.expires_after(5s);
    for (std::vector<char> unwanted(16 * 1024);;)
        co_await stream.async_read_some(asio::buffer(unwanted), use_awaitable);
}

}  // namespace

class Network::Listener {
public:
    Listener(Application& application, const Settings& settings)
        : _application(application),
          _connections(CapsOf(settings.Limits)),
          _callsInFlight(settings.Limits.CallsPerAccount),
          _framesInFlight(settings.Limits.FramesPerAccount),
          _acceptor(_context, tcp::resolver(_context)
                                  .resolve(settings.Host, std::to_string(settings.Port))
                                  .begin()
                                  ->endpoint()),
          _port(_acceptor.local_endpoint().port()),
          _requestDeadline(settings.Limits.RequestDeadline),
          _leastBodyRate(settings.Limits.LeastBodyRate),
          _identifyDeadline(settings.Limits.IdentifyDeadline),
          _tickPeriod(settings.TickPeriod),
          _beforeSlowWork(settings.BeforeSlowWork),
          _voice(settings.VoiceSigningKey.empty() ? RandomText(32) : settings.VoiceSigningKey,
                 [this](const Peer& peer, const std::string& room) { return _rooms.IsInRoom(peer, room); }) {
        if (!settings.TrustedProxy.empty()) {
            boost::system::error_code error;
            _trustedProxy = Unmapped(asio::ip::make_address(settings.TrustedProxy, error));
            if (error) throw std::invalid_argument("The trusted proxy must be given as an address.");
        }
        // Before the user who sat down hears of it, so before any call that he makes next.
        _rooms.OnSitting = [this, shared = settings.SharesDatabase](const Sitting& sitting, Peer& peer) {
            auto* socket = dynamic_cast<SocketPeer*>(&peer);
            if (!shared || !socket)
                return _storeThread.Run([this, sitting] { _application.Record(sitting); });
            // His next call may go to another server, which knows of the sitting only once it is stored; so
            // he hears that he sat, and anything after it, only then.
            socket->HoldBack();
            _storeThread.Run([this, sitting] { _application.Record(sitting); },
                             [held = socket->shared_from_this()](bool) { held->Release(); });
        };
        if (settings.PaintsSeedWhileListening) PaintSeed();
        asio::co_spawn(_context, Accept(), asio::detached);
        asio::co_spawn(_context, Tick(), asio::detached);
        if (settings.SharesDatabase) {
            const std::string address = settings.PublicUrl.empty()
                                            ? fmt::format("http://{}:{}", Bracketed(settings.Host), _port)
                                            : settings.PublicUrl;
            _storeThread.Run([this, address] { _application.Advertise(address); });
            if (!settings.Database.empty()) {
                _pool.emplace(_application.Data().Settings, _application.Data().Writer,
                              [this](StoreThread::Work work) { asio::post(_context, std::move(work)); });
            }
            const bool onPostgres = !settings.Database.empty();
            _follower.emplace(
                _application.Data().OpenFeed(), onPostgres ? PostgresFollowingInterval : FollowingInterval,
                onPostgres ? PostgresSlowestFollowing : FollowingInterval,
                [&listened = _application.Listened()](std::vector<Effects> heard) {
                    return listened.Narrow(std::move(heard));
                },
                [this](std::vector<Effects> heard) { Tell(std::move(heard)); });
            asio::co_spawn(_context, ExchangeRooms(), asio::detached);
        }
        _thread = std::thread([this] {
            pthread_setname_np(pthread_self(), "pelvar-network");
            _context.run();
        });
    }

    ~Listener() {
        _context.stop();
        _thread.join();
        _workers.join();
        _prober.join();
    }

    std::uint16_t Port() const { return _port; }

private:
    /// Paints what a new data folder lacks on a thread of its own (at the others' priority, since downloads
    /// wait for it), each use of the store a job of the store's thread: requests are answered in between
    /// rather than after all of it.
    void PaintSeed() {
        _paintingSeed.emplace(_context, asio::steady_timer::time_point::max());
        _painter.emplace([this](const std::stop_token& stop) {
            _application.FinishSeeding([this, &stop](const std::function<void()>& use) {
                if (stop.stop_requested()) throw SeedingStopped();
                // The store's thread outlives this one, so the job runs and may point into this frame.
                std::promise<void> done;
                _storeThread.Run([&] {
                    try {
                        use();
                        done.set_value();
                    } catch (...) {
                        done.set_exception(std::current_exception());
                    }
                });
                done.get_future().get();
            });
            asio::post(_context, [this] {
                _isSeedPainted = true;
                _paintingSeed->cancel();
            });
        });
    }

    /// Pictures are sent once the seed's are painted, since one asked for earlier would be missing; uploads
    /// go on.
    awaitable<void> AwaitSeedPictures(const HttpRequest& request) {
        if (!_paintingSeed || _isSeedPainted || request.Method != "GET" ||
            !request.Path.starts_with(protocol::FilesPath))
            co_return;
        beast::error_code cancelled;
        co_await _paintingSeed->async_wait(asio::redirect_error(use_awaitable, cancelled));
    }

    awaitable<void> Accept() {
        for (asio::steady_timer pause(_context);;) {
            beast::error_code error;
            tcp::socket socket = co_await _acceptor.async_accept(asio::redirect_error(use_awaitable, error));
            if (!error) {
                // Closed at once when there is no room for it.
                if (auto slot = _connections.Admit(AddressOf(socket))) {
                    // A connection's failure is an exception that ends only its own coroutine.
                    asio::co_spawn(_context, Serve(beast::tcp_stream(std::move(socket)), std::move(*slot)),
                                   asio::detached);
                }
                continue;
            }
            // Out of descriptors after all, which a connection that may be shed gives back; without one,
            // trying again at once would not mend it.
            if ((error == asio::error::no_descriptors || error.value() == ENFILE) && _connections.ShedOne())
                continue;
            pause.expires_after(100ms);
            co_await pause.async_wait(use_awaitable);
        }
    }

    /// Whom a connection counts against: nobody for the trusted proxy, which carries everyone.
    std::string AddressOf(const tcp::socket& socket) const {
        boost::system::error_code error;
        const auto peer = Unmapped(socket.remote_endpoint(error).address());
        if (error || (_trustedProxy && peer == *_trustedProxy)) return {};
        return Describe(peer);
    }

    awaitable<void> Tick() {
        for (asio::steady_timer timer(_context);;) {
            timer.expires_after(_tickPeriod);
            co_await timer.async_wait(use_awaitable);
            _rooms.Tick();
            _voice.Tick();
            _storeThread.Run([this] { _application.Tick(); });
        }
    }

    /// What the follower has taken, told on the store's thread, which reads what the listeners are to hear.
    void Tell(std::vector<Effects> heard) {
        auto shared = std::make_shared<const std::vector<Effects>>(std::move(heard));
        if (_pool) _pool->Heard(*shared);
        _storeThread.Run([this, shared] { _application.HearOtherServers(*shared); },
                         [this](bool) { _follower->Done(); });
    }

    /// The rooms here, whenever they have changed, for the other servers; and theirs, for the lobbies here.
    awaitable<void> ExchangeRooms() {
        // Nothing until this server's rooms are known to be listed.
        std::optional<std::string> published;
        for (asio::steady_timer timer(_context);;) {
            timer.expires_after(RoomsInterval);
            co_await timer.async_wait(use_awaitable);
            if (std::exchange(_isExchanging, true)) continue;
            std::optional<std::vector<ListedRoom>> mine = _rooms.Directory();
            std::string encoded;
            for (const ListedRoom& room : *mine) {
                encoded += room.AppVersion + '\n' + room.Lobby + '\n' +
                           protocol::Encode(protocol::room_event::RoomList{{room.Info}}) + '\n';
            }
            if (encoded == published) mine.reset();
            published = std::move(encoded);
            auto others = std::make_shared<std::optional<std::vector<ListedRoom>>>();
            _storeThread.Run(
                [this, mine = std::move(mine), others] { *others = _application.ExchangeRooms(mine); },
                [this, others, &published](bool) {
                    _isExchanging = false;
                    // Rooms that could not be listed are listed at the next exchange, even if unchanged.
                    if (!*others) published.reset();
                    _rooms.SetElsewhere(others->value_or(std::vector<ListedRoom>{}));
                });
        }
    }

    awaitable<void> Serve(beast::tcp_stream stream, Connections::Slot slot) {
        stream.socket().set_option(tcp::no_delay(true));
        beast::flat_buffer buffer(MostUnparsedBytes);
        for (bool keepAlive = true; keepAlive;) {
            http::request_parser<http::string_body> parser;
            slot.SetWaiting([&stream] { stream.close(); });
            if (const beast::error_code error = co_await Read(stream, buffer, parser)) {
                // A connection that was shed or ran out of time is closed already.
                if (error != http::error::end_of_stream && error != asio::error::operation_aborted &&
                    error != beast::error::timeout)
                    co_await Reject(stream, error);
                co_return;
            }
            slot.SetBusy();
            Request& request = parser.get();
            if (slot.IsReserve() && !IsAlwaysAnswered(request))
                co_return co_await Write(stream, {Unavailable, "The server is busy."}, false);
            if (beast::websocket::is_upgrade(request) && PathOf(request) == protocol::SocketPath) {
                if (!slot.MayBeUnsigned()) {
                    co_return co_await Write(
                        stream, {Unavailable, "Too many sockets from this address wait for a sign-in."},
                        false);
                }
                const auto peer = std::make_shared<SocketPeer>(stream.release_socket(), std::move(slot),
                                                               _identifyDeadline, _framesInFlight, _rooms,
                                                               _voice, _storeThread, _application.Sockets());
                co_return co_await peer->Accept(request);
            }
            // The reserve is held no longer than one answer.
            keepAlive = request.keep_alive() && !slot.IsReserve();
            if (PathOf(request) == protocol::HealthPath) {
                co_await Write(stream, co_await Probe(), keepAlive);
                continue;
            }
            co_await Write(stream, co_await Answer(Translate(request, ClientOf(stream, request))), keepAlive);
        }
    }

    std::string ClientOf(beast::tcp_stream& stream, const Request& request) const {
        boost::system::error_code error;
        const auto peer = Unmapped(stream.socket().remote_endpoint(error).address());
        if (error) return "unknown";
        const auto forwarded = _trustedProxy && peer == *_trustedProxy ? ForwardedFor(request) : std::nullopt;
        return Describe(forwarded.value_or(peer));
    }

    /// A request that has not come whole by the deadline ends the connection. A body may take longer while it
    /// keeps coming at the least rate, counted from the deadline.
    awaitable<beast::error_code> Read(beast::tcp_stream& stream, beast::flat_buffer& buffer,
                                      http::request_parser<http::string_body>& parser) const {
        beast::error_code error;
        const auto due = std::chrono::steady_clock::now() + _requestDeadline;
        stream.expires_at(due);
        // The real limit depends on the address, which the header has yet to tell.
        parser.body_limit(std::numeric_limits<std::uint64_t>::max());
        co_await http::async_read_header(stream, buffer, parser, asio::redirect_error(use_awaitable, error));
        if (error) co_return error;
        const std::size_t limit = Application::BodyLimit(PathOf(parser.get()));
        if (parser.content_length().value_or(0) > limit) co_return http::error::body_limit;
        parser.body_limit(limit);
        for (std::uint64_t body = 0; !parser.is_done();) {
            stream.expires_at(due + std::chrono::milliseconds(body * 1000 / std::uint64_t(_leastBodyRate)));
            body += co_await http::async_read_some(stream, buffer, parser,
                                                   asio::redirect_error(use_awaitable, error));
            if (error) co_return error;
        }
        co_return error;
    }

    /// What the reserve is for: `/health`, and a signed-in player's trading his key for a token.
    static bool IsAlwaysAnswered(const Request& request) {
        const std::string path = PathOf(request);
        return path == protocol::HealthPath ||
               path == std::string(protocol::AuthPath) + std::string(protocol::RefreshAction);
    }

    awaitable<HttpResponse> Answer(HttpRequest request) {
        const std::string token = Application::TokenOf(request);
        const auto place = _callsInFlight.Admit(token);
        if (!place) co_return co_await TooManyAtOnce();
        co_await AwaitSeedPictures(request);
        if (_pool && _application.IsPooledCall(request)) {
            // His calls all run on one connection, whichever of his tokens they bear once it is known whose
            // it is, and so in the order in which they came.
            std::string caller =
                _callsInFlight.AccountOf(token).value_or(token.empty() ? request.ClientAddress : token);
            HttpResponse response = co_await OnPool(std::move(request), std::move(caller));
            _callsInFlight.Learn(token, response.Caller);
            co_return response;
        }
        HttpResponse response = co_await OnStoreThread(
            [this, request = std::move(request)] { return _application.Handle(request); });
        _callsInFlight.Learn(token, response.Caller);
        if (!response.SlowWork) co_return response;
        if (_slowRequests == MostSlowRequests) co_return HttpResponse{Unavailable, "The server is busy."};
        const std::string owner = std::move(response.SlowWorkOwner);
        if (!owner.empty() && _waitingForWorker[owner].size() == MostWaitingForWorker)
            co_return co_await TooManyAtOnce();
        ++_slowRequests;
        if (!owner.empty()) co_await TakeWorker(owner);
        const HttpResponse::Step finish = co_await asio::co_spawn(
            _workers, Work(std::move(response.SlowWork), _beforeSlowWork), use_awaitable);
        if (!owner.empty()) GiveBackWorker(owner);
        --_slowRequests;
        co_return co_await OnStoreThread(finish);
    }

    /// `/health`, on a connection and a thread of its own, so that nothing that holds the store delays it.
    awaitable<HttpResponse> Probe() {
        // A store that waits this long on one piece of work, such as a commit that nothing confirms, answers
        // nobody, and a load balancer is to hear so.
        if (_storeThread.Busy() > StuckStore) co_return HttpResponse{Unavailable, "The server is busy."};
        co_return co_await asio::co_spawn(
            _prober, [this]() -> awaitable<HttpResponse> { co_return Application::Health(*_probe); },
            use_awaitable);
    }

    awaitable<HttpResponse> TooManyAtOnce() {
        asio::steady_timer pause(_context, RefusalPause);
        co_await pause.async_wait(use_awaitable);
        co_return HttpResponse{protocol::refusals::AtOnce::TooMany, std::string(TooManyAtOnceText)};
    }

    /// Returns once no other slow work of the owner's runs.
    awaitable<void> TakeWorker(const std::string& owner) {
        if (_ownersAtWork.insert(owner).second) co_return;
        auto turn = std::make_shared<asio::steady_timer>(_context, asio::steady_timer::time_point::max());
        _waitingForWorker[owner].push_back(turn);
        beast::error_code cancelled;
        co_await turn->async_wait(asio::redirect_error(use_awaitable, cancelled));
    }

    /// Hands the owner's turn to his next work, if any waits.
    void GiveBackWorker(const std::string& owner) {
        const auto waiting = _waitingForWorker.find(owner);
        if (waiting == _waitingForWorker.end() || waiting->second.empty()) {
            if (waiting != _waitingForWorker.end()) _waitingForWorker.erase(waiting);
            _ownersAtWork.erase(owner);
            return;
        }
        waiting->second.front()->cancel();
        waiting->second.pop_front();
    }

    awaitable<HttpResponse> OnStoreThread(HttpResponse::Step step) {
        HttpResponse response;
        const auto start = [&](auto resume) {
            // A function must be copyable, and the handler is not.
            const auto shared = std::make_shared<decltype(resume)>(std::move(resume));
            _storeThread.Run([&] { response = Respond(step); },
                             [shared](StoreThread::Commit stored) { (*shared)(stored); });
        };
        const StoreThread::Commit stored =
            co_await asio::async_initiate<decltype(use_awaitable), void(StoreThread::Commit)>(start,
                                                                                              use_awaitable);
        co_return IfStored(stored, std::move(response));
    }

    /// The response, unless its shared commit failed.
    static HttpResponse IfStored(StoreThread::Commit stored, HttpResponse response) {
        if (stored) return response;
        return stored.DiskFull ? HttpResponse::DiskFull() : HttpResponse::Failure();
    }

    /// A call on the connection of its caller's; what it commits is told to the listeners here, on the
    /// store's thread, before the answer goes. A call that meets a conflict is put off and run again later,
    /// while the connection serves the others' calls and the caller's next calls wait for it.
    awaitable<HttpResponse> OnPool(HttpRequest request, std::string caller) {
        CallPool::Connection& connection = _pool->For(caller);
        HttpResponse response;
        base::ConflictRetry retry;
        const auto start = [&](auto resume) {
            const auto shared = std::make_shared<decltype(resume)>(std::move(resume));
            auto committed = std::make_shared<std::vector<Effects>>();
            const auto call = [&, committed] {
                try {
                    connection.Data.PutOffConflicts(&retry);
                    response = Respond(
                        [&] { return _application.Call(connection.Data, connection.Seats, request); });
                } catch (const Store::PutOff& putOff) {
                    connection.Thread.Later(putOff.Due);
                }
                connection.Data.PutOffConflicts(nullptr);
                *committed = std::exchange(connection.Committed, {});
            };
            connection.Thread.Run(
                call,
                [this, shared, committed](StoreThread::Commit stored) {
                    if (committed->empty()) return (*shared)(stored);
                    _pool->Heard(*committed);
                    _storeThread.Run(
                        [this, committed] {
                            for (const Effects& effects : *committed) _application.AnnounceOwn(effects);
                        },
                        [shared, stored](StoreThread::Commit) { (*shared)(stored); });
                },
                std::move(caller));
        };
        const StoreThread::Commit stored =
            co_await asio::async_initiate<decltype(use_awaitable), void(StoreThread::Commit)>(start,
                                                                                              use_awaitable);
        co_return IfStored(stored, std::move(response));
    }

    static awaitable<HttpResponse::Step> Work(std::function<HttpResponse::Step()> slowWork,
                                              std::function<void()> before) {
        try {
            if (before) before();
            co_return slowWork();
        } catch (...) {
            co_return [error = std::current_exception()]() -> HttpResponse { std::rethrow_exception(error); };
        }
    }

    static Connections::Caps CapsOf(const Limits& limits) {
        int most = limits.MostConnections;
        if (most == 0) {
            rlimit descriptors{};
            getrlimit(RLIMIT_NOFILE, &descriptors);
            most = int(std::min<rlim_t>(descriptors.rlim_cur, 1 << 30)) - limits.ReservedDescriptors;
        }
        return {.PerAddress = limits.ConnectionsPerAddress,
                .UnsignedPerAddress = limits.UnsignedSocketsPerAddress,
                .Most = std::max(most, 1),
                .Reserve = limits.ReservedConnections};
    }

    Application& _application;
    asio::thread_pool _workers{2};
    std::unique_ptr<base::SqlConnection> _probe = _application.Data().OpenProbe();
    /// After the probe, which its thread uses.
    asio::thread_pool _prober{1};
    /// Before the context, whose coroutines hold their places in them until they are destroyed.
    Connections _connections;
    CallsInFlight _callsInFlight;
    CallsInFlight _framesInFlight;
    asio::io_context _context{1};
    tcp::acceptor _acceptor;
    std::uint16_t _port;
    std::chrono::milliseconds _requestDeadline;
    int _leastBodyRate;
    std::chrono::milliseconds _identifyDeadline;
    std::chrono::milliseconds _tickPeriod;
    int _slowRequests = 0;
    std::function<void()> _beforeSlowWork;
    /// The owners whose slow work runs, and the works that wait for their turn.
    std::unordered_set<std::string> _ownersAtWork;
    std::unordered_map<std::string, std::deque<std::shared_ptr<asio::steady_timer>>> _waitingForWorker;
    bool _isExchanging = false;
    std::optional<asio::ip::address> _trustedProxy;
    RoomService _rooms;
    VoiceService _voice;
    /// After the context, since its work points into the context's coroutines and sockets.
    StoreThread _storeThread{_application.Data(),
                             [this](StoreThread::Work work) { asio::post(_context, std::move(work)); }};
    /// With PostgreSQL and a shared database. After the context, which its threads post to.
    std::optional<CallPool> _pool;
    /// Last, since it hands work to the store's thread from a thread of its own.
    std::optional<FollowerThread> _follower;
    std::optional<asio::steady_timer> _paintingSeed;
    bool _isSeedPainted = false;
    /// After the store's thread, for the same reason.
    std::optional<std::jthread> _painter;
    std::thread _thread;
};

Network::Network(Application& application, const Settings& settings)
    : _listener(std::make_unique<Listener>(application, settings)) {}

Network::~Network() = default;

std::uint16_t Network::Port() const {
    return _listener->Port();
}

}  // namespace server
