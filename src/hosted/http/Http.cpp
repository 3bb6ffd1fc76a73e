/*
 * Runs web requests through libcurl on one worker thread and returns each answer through the
 * dispatcher. Send checks the request, wraps its callback and passes a Transfer to the Worker. The
 * worker queues transfers by host, drives them with one multi handle and calls Finish, which leads
 * back to the wrapper made in Send. Only the list of arrivals and the closing time are shared
 * between threads; the queues and counts belong to the worker until it is joined.
 */
#include "hosted/http/Http.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <atomic>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "base/Utf8.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/PendingWork.h"
#include "engine/core/World.h"
#include "hosted/connection/ServerAddress.h"
#include "hosted/http/ServerDiskFull.h"
#include "protocol/Refusals.h"
#include "protocol/Routes.h"

namespace hosted {
namespace {

using namespace std::chrono_literals;

// A type of its own, because asking the world for a bare Event<> would give the same service to
// everyone who asks for one.
struct DiskFullListeners {
    engine::Event<> Raised;
};

// How long the worker's destructor lets running transfers go on before it drops them.
constexpr auto Farewell = 2s;
constexpr long ConnectTimeoutMs = 15'000;
constexpr int LongestErrorText = 200;

/// One request, and what libcurl needs kept alive while it runs.
class Transfer {
public:
    using Done = std::function<void(Result<HttpReply>)>;

    // libcurl is given pointers to this object, its header list and its body, so a Transfer must
    // stay at one address while it runs. That is why it is passed around by unique_ptr.
    Transfer(HttpRequest request, const ServerAddress& address, Done onDone)
        : _request(std::move(request)),
          _onDone(std::move(onDone)),
          _host(fmt::format("{}://{}:{}", address.Secure ? "https" : "http", address.Host, address.Port)) {
        for (const auto& [name, value] : _request.Headers) AddHeader(name + ": " + value);
        // A header with no value removes libcurl's own "Expect: 100-continue", which would make
        // larger posts wait for the server's go-ahead.
        AddHeader("Expect:");
        Set(CURLOPT_URL, _request.Url.c_str());
        Set(CURLOPT_HTTPHEADER, _headers.get());
        // Keeps libcurl from using signals for its time-outs, which does not go with several
        // threads.
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_TIMEOUT_MS, long(_request.Timeout.count()));
        Set(CURLOPT_CONNECTTIMEOUT_MS, ConnectTimeoutMs);
        Set(CURLOPT_WRITEFUNCTION, &Transfer::Receive);
        Set(CURLOPT_WRITEDATA, this);
        // An empty proxy overrides the proxy variables of the environment, so loopback requests go
        // direct.
        if (address.IsLoopback()) Set(CURLOPT_PROXY, "");
        // OpenSSL heeds this for the socket, and both must trust the same authorities.
        if (const char* authorities = std::getenv("SSL_CERT_FILE")) Set(CURLOPT_CAINFO, authorities);
        if (_request.Method != "GET") {
            Set(CURLOPT_CUSTOMREQUEST, _request.Method.c_str());
            // libcurl keeps only the pointer, so the body must outlive the transfer. The size is
            // given as well because a body may contain zero bytes.
            Set(CURLOPT_POSTFIELDS, _request.Body.data());
            Set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(_request.Body.size()));
        }
    }

    CURL* Handle() const { return _handle.get(); }
    const std::string& Host() const { return _host; }

    // Runs on the worker thread, once per transfer, since it moves the body out. A transport
    // failure leaves the status at 0, while a status of 400 or above gives both the reply and an
    // error text. The write error is the one that Receive provokes at the size limit.
    void Finish(CURLcode code) {
        if (code == CURLE_WRITE_ERROR) return _onDone({.Error = "The reply is too large."});
        if (code != CURLE_OK) return _onDone({.Error = curl_easy_strerror(code)});
        long status = 0;
        curl_easy_getinfo(Handle(), CURLINFO_RESPONSE_CODE, &status);
        Result<HttpReply> result{{int(status), std::move(_body)}};
        if (status >= 400) {
            // The body may be any bytes, so it is made valid UTF-8 before it is cut for the
            // message.
            const std::string text = base::SanitizeUtf8(result.Value.Body);
            result.Error = fmt::format("HTTP {}: {}", status, base::Utf16Prefix(text, LongestErrorText));
        }
        _onDone(std::move(result));
    }

private:
    // curl_easy_setopt is variadic and converts nothing, so the caller must pass exactly the type
    // that the option expects; hence the casts to long and curl_off_t.
    void Set(CURLoption option, auto value) { curl_easy_setopt(Handle(), option, value); }
    void AddHeader(const std::string& line) {
        _headers.reset(curl_slist_append(_headers.release(), line.c_str()));
    }

    // Returning fewer bytes than were offered makes libcurl abort the transfer. With a limit of 10
    // and 8 bytes held, a chunk of 2 is still taken, but a chunk of 3 returns 0. The unnamed
    // parameter is the item size, which libcurl always passes as 1.
    static std::size_t Receive(char* bytes, std::size_t, std::size_t count, void* target) {
        auto& transfer = *static_cast<Transfer*>(target);
        if (transfer._body.size() + count > transfer._request.MaxReplyBytes) return 0;
        transfer._body.append(bytes, count);
        return count;
    }

    HttpRequest _request;
    Done _onDone;
    std::string _host;
    std::string _body;
    engine::PendingWork _due;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> _headers{nullptr, curl_slist_free_all};
    // Declared after the header list, so it is destroyed first and the handle never refers to a
    // freed list.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> _handle{curl_easy_init(), curl_easy_cleanup};
};

}  // namespace

/// Runs all transfers side by side on one thread, reusing their connections.
class Http::Worker {
public:
    Worker() : _thread([this] { Run(); }) {}

    // The deadline is set before the wake-up, so the woken thread finds it. After the join this
    // thread may touch the worker's maps, and it detaches what still runs before the transfers
    // clean up their handles.
    ~Worker() {
        _closeBy = Clock::now() + Farewell;
        curl_multi_wakeup(_multi.get());
        _thread.join();
        for (const auto& [handle, transfer] : _running) curl_multi_remove_handle(_multi.get(), handle);
    }

    // Called from outside the worker thread. curl_multi_wakeup is one of the few multi functions
    // that allow this, and it ends the poll in Run early.
    void Add(std::unique_ptr<Transfer> transfer) {
        const std::lock_guard lock(_mutex);
        _arrived.push_back(std::move(transfer));
        curl_multi_wakeup(_multi.get());
    }

private:
    using Clock = std::chrono::steady_clock;

    void Run() {
        while (true) {
            // Read before StartArrived on purpose. A request added before closing is then picked
            // up in the same round that first sees the deadline; read afterwards, the loop could
            // return with that request still lying in _arrived.
            const Clock::time_point closeBy = _closeBy;
            StartArrived();
            int active = 0;
            curl_multi_perform(_multi.get(), &active);
            FinishEnded();
            const bool closing = closeBy != Clock::time_point::max();
            if (closing && (_running.empty() || Clock::now() > closeBy)) return;
            // One that ended may have made room for one that waits.
            if (!closing && StartArrived()) continue;
            // Sleeps until a socket stirs, Add wakes it or the time is up. While closing it wakes
            // every 50 ms at the latest, so that the deadline is noticed soon.
            curl_multi_poll(_multi.get(), nullptr, 0, closing ? 50 : 1000, nullptr);
        }
    }

    /// In the order in which they came, each host's beyond the first few waiting for one of those to end,
    /// since our server refuses more of a player's at once. Whether any started.
    bool StartArrived() {
        bool started = false;
        {
            // The lock covers only the hand-over, so Add never waits for libcurl's work.
            const std::lock_guard lock(_mutex);
            for (auto& transfer : std::exchange(_arrived, {}))
                _waiting[transfer->Host()].push_back(std::move(transfer));
        }
        for (auto host = _waiting.begin(); host != _waiting.end();) {
            auto& [name, queue] = *host;
            // The counter is a reference into _runningTo, so each start is recorded there at once,
            // and FinishEnded takes it back. If the limit were 4 with 3 running and 2 queued, one
            // would start and one would stay.
            for (int& running = _runningTo[name]; running < protocol::MostRequestsAtOnce && !queue.empty();
                 ++running) {
                CURL* handle = queue.front()->Handle();
                curl_multi_add_handle(_multi.get(), handle);
                _running.emplace(handle, std::move(queue.front()));
                queue.pop_front();
                started = true;
            }
            host = queue.empty() ? _waiting.erase(host) : std::next(host);
        }
        return started;
    }

    void FinishEnded() {
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(_multi.get(), &left)) {
            // Removing the handle from the multi handle invalidates the message, so the code and
            // the handle are read first.
            const CURLcode code = message->data.result;
            // The extracted node now owns the transfer and destroys it at the end of this round,
            // after its handle has been removed.
            const auto ended = _running.extract(message->easy_handle);
            curl_multi_remove_handle(_multi.get(), ended.key());
            const auto host = _runningTo.find(ended.mapped()->Host());
            // Dropping the entry at zero keeps the map from growing with every host ever
            // contacted.
            if (--host->second == 0) _runningTo.erase(host);
            ended.mapped()->Finish(code);
        }
    }

    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> _multi{curl_multi_init(), curl_multi_cleanup};
    std::mutex _mutex;
    std::vector<std::unique_ptr<Transfer>> _arrived;
    std::map<CURL*, std::unique_ptr<Transfer>> _running;
    std::map<std::string, std::deque<std::unique_ptr<Transfer>>> _waiting;
    std::map<std::string, int> _runningTo;
    std::atomic<Clock::time_point> _closeBy{Clock::time_point::max()};
    // Declared last: the thread starts in the constructor and uses the other members at once, so
    // they must already exist.
    std::thread _thread;
};

HttpRequest HttpRequest::Get(std::string url) {
    return {.Url = std::move(url)};
}

HttpRequest HttpRequest::PostForm(std::string url, const protocol::FormFields& fields) {
    return {"POST",
            std::move(url),
            {{"Content-Type", "application/x-www-form-urlencoded"}},
            protocol::EncodeForm(fields)};
}

engine::Event<>& ServerDiskFull() {
    return engine::World::Current().Service<DiskFullListeners>().Raised;
}

Http::Http(Connection& connection) : _connection(connection) {}

// Defined here, where Worker is a complete type that unique_ptr can destroy.
Http::~Http() = default;

void Http::Send(HttpRequest request, Callback<HttpReply> onDone) {
    // Even an immediate refusal is answered through the dispatcher, so the caller's callback does
    // not run inside Send.
    const auto fail = [&](const char* reason) {
        engine::Dispatcher::Enqueue(
            *this, [onDone, reason] { engine::Call(onDone, Result<HttpReply>{.Error = reason}); });
    };
    if (!_connection.NetworkAvailable()) return fail("No network connection.");
    const auto address = ServerAddress::Parse(request.Url);
    if (!address) return fail("The address is not an http or https address.");
    if (!address->IsPrivate() && !_connection.Settings().AllowPlainHttp) {
        return fail("Plain http is refused beyond this machine.");
    }

    // Both are worked out now, because the request is moved into the Transfer below.
    const bool isFunction = request.Url.starts_with(_connection.Url(protocol::FunctionsPath));
    const bool isOurs = request.Url.starts_with(_connection.Url("/"));
    auto deliver = [&connection = _connection, isFunction, isOurs,
                    onDone = std::move(onDone)](auto result) mutable {
        // Taken before the result is moved into the action. A failed call goes straight to the
        // dispatcher.
        const bool changesMayFollow = isFunction && result;
        engine::Action action = [&connection, isOurs, onDone = std::move(onDone),
                                 result = std::move(result)] {
            // Checked again when the action runs: if the network has gone meanwhile, even a
            // complete reply is replaced by an error with status 0.
            if (!connection.NetworkAvailable())
                return engine::Call(onDone, Result<HttpReply>{.Error = "The network was lost."});
            if (isOurs && result.Value.Status == protocol::refusals::Storage::DiskFull) ServerDiskFull()();
            engine::Call(onDone, result);
        };
        // The server tells listeners first, but over the socket, and the reply could overtake that.
        if (changesMayFollow) return connection.AfterIncoming(std::move(action));
        engine::Dispatcher::Enqueue(connection, std::move(action));
    };
    if (!_worker) _worker = std::make_unique<Worker>();
    _worker->Add(std::make_unique<Transfer>(std::move(request), *address, std::move(deliver)));
}

}  // namespace hosted
