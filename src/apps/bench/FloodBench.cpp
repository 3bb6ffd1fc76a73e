// The server beside floods that would cost it far more than they cost their senders, each from many
// addresses, while honest players stream a match, call, sign in and post.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <future>
#include <string_view>
#include <thread>

#include "apps/bench/Accounts.h"
#include "apps/bench/Loopback.h"
#include "apps/bench/Percentile.h"
#include "apps/bench/ServerOnOneCore.h"
#include "protocol/Accounts.h"
#include "protocol/Database.h"
#include "protocol/Refusals.h"
#include "protocol/Session.h"
#include "protocol/functions/Chat.h"
#include "protocol/rooms/Messages.h"
#include "records/PublicChat.h"

namespace bench {
namespace {

using namespace std::chrono_literals;
using namespace protocol;
using Clock = std::chrono::steady_clock;

enum class Flood { None, Bodies, UnsignedSockets, Listeners };

/// How large a flood is. `PELVAR_FLOOD_SIZE=small` makes each a twentieth as large, for a short run that only
/// shows that the benchmark works.
struct FloodSize {
    /// Connections that each flooding address keeps open: the most that the server takes from one.
    int EachAddress = 1000;
    /// Guests of each flooding address in the listeners' flood, each with one socket.
    int GuestsEachAddress = 2;
    int ListenersEachSocket = 256;
    std::chrono::seconds Duration{8};

    static FloodSize FromEnvironment() {
        const char* size = std::getenv("PELVAR_FLOOD_SIZE");
        if (!size || std::string_view(size) != "small") return {};
        return {.EachAddress = 50, .GuestsEachAddress = 1, .ListenersEachSocket = 16, .Duration = 2s};
    }
};

/// Flooding addresses, apart from the honest players' (`LoopbackAddress`).
std::string FloodAddress(int number) {
    return fmt::format("127.2.{}.{}", number / 250, number % 250 + 1);
}

void Require(bool holds, std::string_view promise) {
    if (!holds) throw std::runtime_error(fmt::format("Not so: {}", promise));
}

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// -1 when nothing succeeded, so that the other figures are still given.
double Percentile99(const std::vector<double>& values) {
    return values.empty() ? -1 : Percentile(values, 99);
}

/// Connections from other processes, which have descriptors of their own, that each send one request and then
/// nothing but, for an upgraded socket, a ping every 2 s. Whatever the server closes is opened again 2 s
/// later, as an attacker keeps up his count. The processes are started before the server, while this one has
/// a single thread, and begin once they are given its port.
class ConnectionFlood {
public:
    static constexpr int AddressesEachProcess = 10;

    ConnectionFlood(Flood kind, int addresses, int eachAddress) {
        for (int first = 0; first < addresses; first += AddressesEachProcess)
            _children.push_back(
                Fork(kind, first, std::min(addresses, first + AddressesEachProcess), eachAddress, _children));
    }
    ~ConnectionFlood() { Stop(); }

    void Start(std::uint16_t port) {
        for (const Child& child : _children)
            Require(write(child.Control, &port, sizeof port) == sizeof port, "a flood starts");
    }

    struct Counts {
        /// Connections made, over the whole run.
        int Opened = 0;
        /// Of them, those whose request went out and that the server still held at the end.
        int Held = 0;
    };
    Counts Stop() {
        for (Child& child : _children) {
            if (child.Control < 0) continue;
            close(std::exchange(child.Control, -1));
            Counts counts;
            if (read(child.Report, &counts, sizeof counts) == sizeof counts) {
                _counts.Opened += counts.Opened;
                _counts.Held += counts.Held;
            }
            close(child.Report);
            waitpid(child.Process, nullptr, 0);
        }
        return _counts;
    }

private:
    struct Child {
        pid_t Process;
        int Control;
        int Report;
    };

    struct Held {
        int Socket = -1;
        int Address = 0;
        bool Sent = false;
        bool Upgraded = false;
        Clock::time_point Due;
    };

    static Child Fork(Flood kind, int firstAddress, int endAddress, int eachAddress,
                      const std::vector<Child>& before) {
        int control[2], report[2];
        Require(pipe(control) == 0 && pipe(report) == 0, "pipes can be made");
        const pid_t process = fork();
        Require(process >= 0, "a flood's process starts");
        if (process == 0) {
            // Or an earlier process would never hear that its flood is over.
            for (const Child& child : before) {
                close(child.Control);
                close(child.Report);
            }
            close(control[1]);
            close(report[0]);
            std::uint16_t port = 0;
            Counts counts;
            if (read(control[0], &port, sizeof port) == sizeof port)
                counts = Run(kind, port, control[0], firstAddress, endAddress, eachAddress);
            [[maybe_unused]] const auto written = write(report[1], &counts, sizeof counts);
            _exit(0);
        }
        close(control[0]);
        close(report[1]);
        return {process, control[1], report[0]};
    }

    /// Until `control` is closed.
    static Counts Run(Flood kind, std::uint16_t port, int control, int firstAddress, int endAddress,
                      int eachAddress) {
        rlimit files{};
        getrlimit(RLIMIT_NOFILE, &files);
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
        const std::string request =
            kind == Flood::Bodies
                ? "POST /functions/GetUserInventory HTTP/1.1\r\nHost: bench\r\nContent-Length: 60000\r\n\r\n"
                : fmt::format(
                      "GET {} HTTP/1.1\r\nHost: bench\r\nConnection: upgrade\r\nUpgrade: websocket\r\n"
                      "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\n\r\n",
                      SocketPath);
        // Masked and empty.
        constexpr std::string_view Ping("\x89\x80\0\0\0\0", 6);
        const int poll = epoll_create1(0);
        epoll_event stop{EPOLLIN, {.u64 = ~0ULL}};
        epoll_ctl(poll, EPOLL_CTL_ADD, control, &stop);

        std::vector<Held> held;
        for (int address = firstAddress; address < endAddress; ++address) {
            for (int i = 0; i < eachAddress; ++i) held.push_back({.Address = address, .Due = Clock::now()});
        }
        Counts counts;
        const auto drop = [&](Held& each) {
            close(std::exchange(each.Socket, -1));
            each = {.Address = each.Address, .Due = Clock::now() + 2s};
        };
        auto nextPings = Clock::now() + 2s;
        for (std::vector<epoll_event> events(1024);;) {
            const auto now = Clock::now();
            const bool pinging = kind == Flood::UnsignedSockets && now >= nextPings;
            if (pinging) nextPings = now + 2s;
            for (std::size_t index = 0; index < held.size(); ++index) {
                Held& each = held[index];
                if (each.Socket >= 0) {
                    if (pinging && each.Upgraded) send(each.Socket, Ping.data(), Ping.size(), MSG_NOSIGNAL);
                    continue;
                }
                if (now < each.Due) continue;
                each.Socket = OpenFrom(FloodAddress(each.Address), port);
                epoll_event ready{EPOLLIN | EPOLLOUT | EPOLLRDHUP, {.u64 = index}};
                if (each.Socket < 0 || epoll_ctl(poll, EPOLL_CTL_ADD, each.Socket, &ready) != 0) {
                    if (each.Socket >= 0) drop(each);
                    each.Due = now + 2s;
                    continue;
                }
                ++counts.Opened;
            }
            const int count = epoll_wait(poll, events.data(), int(events.size()), 50);
            for (int i = 0; i < count; ++i) {
                if (events[i].data.u64 == ~0ULL) {
                    for (const Held& each : held) counts.Held += each.Socket >= 0 && each.Sent;
                    return counts;
                }
                Held& each = held[events[i].data.u64];
                if (each.Socket < 0) continue;
                if (!each.Sent && (events[i].events & EPOLLOUT)) {
                    int error = 0;
                    socklen_t size = sizeof error;
                    getsockopt(each.Socket, SOL_SOCKET, SO_ERROR, &error, &size);
                    if (error != 0 || send(each.Socket, request.data(), request.size(), MSG_NOSIGNAL) <= 0) {
                        drop(each);
                        continue;
                    }
                    each.Sent = true;
                    epoll_event readable{EPOLLIN | EPOLLRDHUP, {.u64 = events[i].data.u64}};
                    epoll_ctl(poll, EPOLL_CTL_MOD, each.Socket, &readable);
                }
                if (events[i].events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR)) {
                    char bytes[4096];
                    const ssize_t size = recv(each.Socket, bytes, sizeof bytes, MSG_DONTWAIT);
                    if (size <= 0 && !(size < 0 && errno == EAGAIN)) {
                        drop(each);
                    } else if (size > 0 && !each.Upgraded) {
                        each.Upgraded =
                            std::string_view(bytes, std::size_t(size)).starts_with("HTTP/1.1 101");
                    }
                }
            }
        }
    }

    static int OpenFrom(const std::string& from, std::uint16_t port) {
        const int each = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (each < 0) return -1;
        // The port is chosen at the connect, for the address and the server's port together: there are
        // more connections than ports.
        const int on = 1;
        setsockopt(each, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &on, sizeof on);
        sockaddr_in local{AF_INET, 0, {}};
        inet_pton(AF_INET, from.c_str(), &local.sin_addr);
        const sockaddr_in server{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
        if (bind(each, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
            (connect(each, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0 &&
             errno != EINPROGRESS)) {
            close(each);
            return -1;
        }
        return each;
    }

    std::vector<Child> _children;
    Counts _counts;
};

/// Guests from the flooding addresses, each with a socket that follows the public chat's messages ordered by
/// a child and limited to one, many times over, on a thread of its own.
class ListenerFlood {
public:
    ListenerFlood(std::uint16_t port, int addresses, const FloodSize& size)
        : _thread([=, this](const std::stop_token& stop) { Run(port, addresses, size, stop); }) {}

    /// Once every listener has been asked for, those that were granted.
    int Granted() {
        while (!_ready) _ready.wait(false);
        return _granted;
    }

private:
    void Run(std::uint16_t port, int addresses, const FloodSize& size, const std::stop_token& stop) {
        Sockets sockets;
        int answered = 0, asked = 0;
        sockets.OnFrame = [&](int, const Frame& frame) {
            if (frame.Service != Channel::Database || frame.Request == 0) return;
            ++answered;
            _granted += base::FromJson<DatabaseReply>(frame.Payload).value().Error.empty();
        };
        DatabaseRequest listen{
            .Operation = DatabaseOperation::Listen,
            .Path = Pelvar::PublicChat::MessagePath(Pelvar::PublicChat::PublicThreadId, ""),
            .Selection = {.OrderByChild = "0", .LimitToLast = 1}};
        // The messages themselves, not one of them.
        listen.Path.pop_back();
        for (int address = 0; address < addresses; ++address) {
            for (int guest = 0; guest < size.GuestsEachAddress; ++guest) {
                std::string reply;
                Require(Connection(port, FloodAddress(address)).Post("/auth/guest", "", "", &reply) == 200,
                        "a flooding guest signs in");
                const auto session = base::FromJson<SignInReply>(reply).value();
                const int socket = sockets.Open(port, FloodAddress(address));
                sockets.Send(socket, {Channel::Session, 0, std::string(IdentifyPrefix) + session.DeviceKey});
                for (int number = 1; number <= size.ListenersEachSocket; ++number, ++asked) {
                    DatabaseRequest each = listen;
                    each.Listener = number;
                    sockets.Send(socket, {Channel::Database, std::uint64_t(number), base::ToJson(each)});
                }
                sockets.Pump(0ms);
            }
        }
        sockets.PumpUntil([&] { return answered == asked || stop.stop_requested(); }, 60s);
        _ready = true;
        _ready.notify_all();
        while (!stop.stop_requested()) sockets.Pump(100ms);
    }

    std::atomic<int> _granted = 0;
    std::atomic<bool> _ready = false;
    std::jthread _thread;
};

/// What honest players meet meanwhile.
struct HonestLoad {
    std::vector<double> Health;
    int HealthFailed = 0;
    std::vector<double> Calls;
    int CallsFailed = 0;
    int SignIns = 0;
    int SignInsFailed = 0;
    std::vector<double> Posts;
    int PostsFailed = 0;
};

/// Calls `once` on a new connection every `period` until `end`, with its time if it succeeded.
void Every(Clock::duration period, Clock::time_point end, const std::function<bool()>& once,
           std::vector<double>& times, int& failed) {
    for (auto next = Clock::now(); next < end; next += period) {
        std::this_thread::sleep_until(next);
        const auto start = Clock::now();
        bool done = false;
        try {
            done = once();
        } catch (const std::exception&) {
        }
        done ? times.push_back(MillisecondsSince(start)) : void(++failed);
    }
}

bool HealthAnswers(std::uint16_t port) {
    Connection connection(port);
    std::string body;
    return connection.Get("/health", &body) == 200 && body == "ok";
}

/// `/health` every 100 ms; a call of each player's every 200 ms; a guest's sign-in and a signed-in player's
/// every 250 ms, each from an address of its own; and a post to the public chat every 500 ms.
HonestLoad Honestly(std::uint16_t port, const std::vector<Account>& players, Clock::duration duration) {
    HonestLoad load;
    const auto end = Clock::now() + duration;
    std::vector<std::vector<double>> calls(players.size());
    std::vector<int> callsFailed(players.size());
    std::vector<std::jthread> threads;
    threads.emplace_back(
        [&] { Every(100ms, end, [&] { return HealthAnswers(port); }, load.Health, load.HealthFailed); });
    for (std::size_t index = 0; index < players.size(); ++index) {
        threads.emplace_back([&, index] {
            int call = 0;
            Every(
                200ms, end,
                [&] {
                    const auto [path, form] = StakeOrBonus(players[index], call);
                    return Connection(port).Post(path, form, fmt::format("{}-{}", index, call++)) == 200;
                },
                calls[index], callsFailed[index]);
        });
    }
    std::vector<double> signIns;
    threads.emplace_back([&] {
        int number = 0;
        Every(
            250ms, end,
            [&] {
                const std::string from = LoopbackAddress(number++);
                std::string reply;
                if (Connection(port, from).Post("/auth/guest", "", "", &reply) != 200) return false;
                const auto key = base::FromJson<SignInReply>(reply).value().DeviceKey;
                return Connection(port, from)
                           .Post(std::string(AuthPath) + std::string(RefreshAction), "key=" + key, "") == 200;
            },
            signIns, load.SignInsFailed);
    });
    threads.emplace_back([&] {
        int number = 0;
        Every(
            500ms, end,
            [&] {
                const Account& poster = players[number % players.size()];
                const std::string form = fmt::format(
                    "token={}&{}={}&{}=post+{}&{}=0&{}=0", poster.Token,
                    functions::AddThreadMessage::ThreadId, Pelvar::PublicChat::PublicThreadId,
                    functions::AddThreadMessage::Message, number, functions::AddThreadMessage::BubbleIndex,
                    functions::AddThreadMessage::FontColorIndex);
                ++number;
                return Connection(port).Post(std::string(FunctionsPath) + functions::AddThreadMessage::Name,
                                             form, "") == refusals::AddThreadMessage::Posted;
            },
            load.Posts, load.PostsFailed);
    });
    threads.clear();
    for (std::size_t index = 0; index < players.size(); ++index) {
        load.Calls.insert(load.Calls.end(), calls[index].begin(), calls[index].end());
        load.CallsFailed += callsFailed[index];
    }
    load.SignIns = static_cast<int>(signIns.size());
    return load;
}

/// The first argument is the flood (0 none, 1 bodies that never come, 2 upgraded sockets never signed in, 3
/// listeners), the second the addresses that it comes from. A two-seat room streams 25 whole-board records a
/// second meanwhile.
void ServerFloods(benchmark::State& state) {
    constexpr int PerSecond = 25;
    const auto kind = static_cast<Flood>(state.range(0));
    const int addresses = static_cast<int>(state.range(1));
    const FloodSize size = FloodSize::FromEnvironment();
    std::optional<ConnectionFlood> connections;
    if (kind == Flood::Bodies || kind == Flood::UnsignedSockets)
        connections.emplace(kind, addresses, size.EachAddress);

    ServerOnOneCore server;
    const auto players = AddPlayers(server.Store, 8, 100'000'000);
    const auto seats = AddAccounts(server.Store, 2);
    Sockets room;
    int joined = 0;
    std::vector<Clock::time_point> sentAt;
    std::vector<double> delays;
    room.OnFrame = [&](int, const Frame& frame) {
        if (frame.Service != Channel::Rooms) return;
        const RoomEvent event = DecodeRoomEvent(frame.Payload).value();
        joined += std::holds_alternative<room_event::JoinedRoom>(event);
        if (const auto* streamed = std::get_if<room_event::Streamed>(&event))
            delays.push_back(MillisecondsSince(sentAt.at(std::get<int>(streamed->Record.Values.front()))));
    };
    for (int seat = 0; seat < 2; ++seat) {
        const int socket = room.Open(server.Port, LoopbackAddress(10'000 + seat));
        room.Send(socket, {Channel::Session, 0, std::string(IdentifyPrefix) + seats[seat].DeviceKey});
        const std::string nickName = base::JsonValue().Set("UserId", seats[seat].Id).Dump();
        room.Send(socket, {Channel::Rooms, 0,
                           Encode(RoomRequest(room_request::Connect{"bench", seats[seat].Id, nickName}))});
    }
    room.Send(0, {Channel::Rooms, 0, Encode(RoomRequest(room_request::CreateRoom{{"flooded", 2}}))});
    Require(room.PumpUntil([&] { return joined == 1; }, 10s), "the room is made");
    room.Send(1, {Channel::Rooms, 0, Encode(RoomRequest(room_request::JoinRoom{"flooded"}))});
    Require(room.PumpUntil([&] { return joined == 2; }, 10s), "the room is full");

    std::optional<ListenerFlood> listeners;
    if (connections) connections->Start(server.Port);
    if (kind == Flood::Listeners) {
        listeners.emplace(server.Port, addresses, size);
        state.counters["listeners"] = listeners->Granted();
    }
    // Long enough for a flood of connections to take what it can.
    if (connections) std::this_thread::sleep_for(2s);

    HonestLoad load;
    double rate = 0;
    for ([[maybe_unused]] auto run : state) {
        auto honest =
            std::async(std::launch::async, [&] { return Honestly(server.Port, players, size.Duration); });
        room_request::Stream record{"1:1", {RoomPoint(), 0.0f}};
        const auto start = Clock::now();
        const std::size_t messages = PerSecond * size.Duration.count();
        while (sentAt.size() < messages) {
            const bool isDue = double(sentAt.size()) < MillisecondsSince(start) / 1000 * PerSecond;
            if (isDue) {
                record.Values.front() = static_cast<int>(sentAt.size());
                sentAt.push_back(Clock::now());
                room.Send(0, {Channel::Rooms, 0, Encode(RoomRequest(record))});
            }
            room.Pump(isDue ? 0ms : 5ms);
        }
        rate = double(messages) / (MillisecondsSince(start) / 1000);
        room.PumpUntil([&] { return delays.size() == messages; }, 5s);
        load = honest.get();
    }
    if (connections) {
        const auto counts = connections->Stop();
        state.counters["flood_opened"] = counts.Opened;
        state.counters["flood_held"] = counts.Held;
    }
    state.counters["health_p99_ms"] = Percentile99(load.Health);
    state.counters["health_failed"] = load.HealthFailed;
    state.counters["calls"] = static_cast<double>(load.Calls.size());
    state.counters["calls_failed"] = load.CallsFailed;
    state.counters["call_p99_ms"] = Percentile99(load.Calls);
    state.counters["sign_ins"] = load.SignIns;
    state.counters["sign_ins_failed"] = load.SignInsFailed;
    state.counters["posts_failed"] = load.PostsFailed;
    state.counters["post_p99_ms"] = Percentile99(load.Posts);
    state.counters["stream_per_s"] = rate;
    state.counters["stream_lost"] = static_cast<double>(sentAt.size() - delays.size());
    state.counters["stream_p99_ms"] = Percentile99(delays);
}
BENCHMARK(ServerFloods)
    ->ArgNames({"flood", "addresses"})
    ->Args({0, 0})
    ->ArgsProduct({{1, 2, 3}, {20, 50}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace bench
