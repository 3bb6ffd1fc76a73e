#include "hosted/connection/WebSocket.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>

#include "protocol/Frame.h"

namespace hosted {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using namespace std::chrono_literals;
using asio::use_awaitable;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

constexpr auto ConnectTimeout = 8s;
/// A ping goes out after half of it, so a silent server is noticed within one and a half times this.
constexpr auto IdleTimeout = 6s;

asio::ssl::context& TlsContext() {
    static asio::ssl::context context = [] {
        asio::ssl::context made(asio::ssl::context::tls_client);
        made.set_default_verify_paths();
        made.set_verify_mode(asio::ssl::verify_peer);
        return made;
    }();
    return context;
}

template <class Stream>
class BeastSocket final : public WebSocket, public std::enable_shared_from_this<BeastSocket<Stream>> {
public:
    BeastSocket(asio::io_context& context, Handlers handlers, auto&... tls)
        : _resolver(context), _stream(context, tls...), _handlers(std::move(handlers)) {}

    void Start(const ServerAddress& address) {
        asio::co_spawn(_stream.get_executor(), Run(this->shared_from_this(), address), asio::detached);
    }

    void Send(std::string message) override {
        _outgoing.push_back(std::move(message));
        if (_outgoing.size() == 1) WriteNext();
    }

    void Abort() override {
        _ended = true;
        _resolver.cancel();
        beast::get_lowest_layer(_stream).close();
    }

private:
    asio::awaitable<void> Run([[maybe_unused]] std::shared_ptr<WebSocket> keepAlive, ServerAddress address) {
        try {
            co_await Connect(address);
            if (!_ended) _handlers.Opened();
            for (beast::flat_buffer buffer; !_ended; buffer.clear()) {
                co_await _stream.async_read(buffer, use_awaitable);
                if (!_ended) _handlers.Received(beast::buffers_to_string(buffer.data()));
            }
        } catch (const boost::system::system_error& error) {
            Lose(error.code().message());
        }
    }

    asio::awaitable<void> Connect(const ServerAddress& address) {
        const std::string host = address.HostWithoutBrackets();
        const auto endpoints = co_await _resolver.async_resolve(host, address.Port, use_awaitable);
        if (_ended) co_return;
        auto& tcp = beast::get_lowest_layer(_stream);
        tcp.expires_after(ConnectTimeout);
        co_await tcp.async_connect(endpoints, use_awaitable);
        tcp.socket().set_option(asio::ip::tcp::no_delay(true));
        if constexpr (std::same_as<Stream, TlsStream>) {
            auto& tls = _stream.next_layer();
            SSL_set_tlsext_host_name(tls.native_handle(), host.c_str());
            tls.set_verify_callback(asio::ssl::host_name_verification(host));
            co_await tls.async_handshake(asio::ssl::stream_base::client, use_awaitable);
        }
        tcp.expires_never();
        _stream.set_option(beast::websocket::stream_base::timeout{ConnectTimeout, IdleTimeout, true});
        _stream.binary(true);
        const std::string authority = address.Host + ":" + address.Port;
        const std::string target = address.Path + std::string(protocol::SocketPath);
        co_await _stream.async_handshake(authority, target, use_awaitable);
    }

    void WriteNext() {
        _stream.async_write(asio::buffer(_outgoing.front()),
                            [this, self = this->shared_from_this()](beast::error_code error, std::size_t) {
                                if (error) return Lose(error.message());
                                _outgoing.pop_front();
                                if (!_outgoing.empty()) WriteNext();
                            });
    }

    void Lose(const std::string& reason) {
        if (_ended) return;
        Abort();
        _handlers.Lost(reason);
    }

    asio::ip::tcp::resolver _resolver;
    beast::websocket::stream<Stream, false> _stream;
    Handlers _handlers;
    std::deque<std::string> _outgoing;
    bool _ended = false;
};

}  // namespace

std::shared_ptr<WebSocket> WebSocket::Open(asio::io_context& context, const ServerAddress& address,
                                           Handlers handlers) {
    const auto start = [&](auto socket) -> std::shared_ptr<WebSocket> {
        socket->Start(address);
        return socket;
    };
    if (address.Secure) {
        return start(std::make_shared<BeastSocket<TlsStream>>(context, std::move(handlers), TlsContext()));
    }
    return start(std::make_shared<BeastSocket<beast::tcp_stream>>(context, std::move(handlers)));
}

}  // namespace hosted
