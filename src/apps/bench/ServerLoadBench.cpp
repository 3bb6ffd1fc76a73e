// The whole server on one core, under load from the others over loopback.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <malloc.h>
#include <netinet/in.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <future>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#include "apps/bench/Accounts.h"
#include "apps/bench/Loopback.h"
#include "apps/bench/Percentile.h"
#include "apps/bench/PostgresCluster.h"
#include "apps/bench/ServerOnOneCore.h"
#include "apps/bench/Size.h"
#include "base/Postgres.h"
#include "base/Sqlite.h"
#include "base/TemporaryFolder.h"
#include "protocol/Database.h"
#include "protocol/Refusals.h"
#include "protocol/Session.h"
#include "protocol/rooms/Messages.h"
#include "server/Server.h"
#include "server/operator/Operator.h"
#include "server/operator/Seed.h"
#include "server/players/PlayerPaths.h"
#include "server/store/Store.h"

namespace bench {
namespace {

using namespace std::chrono_literals;
using namespace protocol;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Require(bool holds, std::string_view promise) {
    if (!holds) throw std::runtime_error(fmt::format("Not so: {}", promise));
}

/// Each player calls again as soon as it is answered, the players spread over the ports. With `gifts`, every
/// third call gives the next player a gift, which once the day's gifts are given is refused after its reads.
/// Returns the calls a second. `stop`, if given, ends the calls before the time is up.
double StakeAndClaim(const std::vector<std::uint16_t>& ports, const std::vector<Account>& players,
                     Clock::duration duration, bool gifts = false, const std::atomic<bool>* stop = nullptr,
                     int* made = nullptr) {
    duration = Sized(duration);
    const auto start = Clock::now();
    const auto play = [&](std::size_t index, std::uint16_t port) {
        const Account& player = players[index];
        const Account& next = players[(index + 1) % players.size()];
        Connection connection(port);
        int calls = 0;
        // A claim needs the stake before it.
        int stakesAndClaims = 0;
        for (; Clock::now() < start + duration && !(stop && *stop); ++calls) {
            if (gifts && calls % 3 == 2) {
                const int status = connection.Post("/functions/SendGift",
                                                   "playerId=" + next.Id + "&token=" + player.Token, "");
                Require(status == 200 || status == protocol::refusals::SendGift::AlreadySent ||
                            status == protocol::refusals::SendGift::DailyLimit,
                        "every gift is given or refused as given already");
                continue;
            }
            const int call = stakesAndClaims++;
            const auto [path, form] = StakeOrBonus(player, call);
            const int status = connection.Post(path, form, call % 2 == 0 ? std::to_string(call) : "");
            Require(status == 200, fmt::format("every call succeeds ({} gave {})", path, status));
        }
        return calls;
    };
    std::vector<std::future<int>> clients;
    for (std::size_t i = 0; i < players.size(); ++i)
        clients.push_back(std::async(std::launch::async, play, i, ports[i % ports.size()]));
    int calls = 0;
    for (auto& client : clients) calls += client.get();
    if (made) *made = calls;
    return calls / SecondsSince(start);
}

double BareCommitsPerSecond(const std::filesystem::path& folder) {
    base::Sqlite sql(folder / "bare.db");
    sql.ExecuteScript(
        "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; CREATE TABLE rows (number INTEGER)");
    const auto start = Clock::now();
    int commits = 0;
    while (Clock::now() < start + Sized(2s))
        sql.Execute("INSERT INTO rows VALUES (:number)", {{":number", ++commits}});
    return commits / SecondsSince(start);
}

/// Processor time of this process's threads of that name, as the kernel counts it.
double ThreadSeconds(std::string_view name) {
    double nanoseconds = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string found;
        std::getline(std::ifstream(task.path() / "comm"), found);
        double onCore = 0;
        if (found == name && std::ifstream(task.path() / "schedstat") >> onCore) nanoseconds += onCore;
    }
    return nanoseconds / 1e9;
}

double OwnThreadSeconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

/// What the server's SQLite connection began while it was set, in order.
class RunsRecorded {
public:
    RunsRecorded() { base::Sqlite::RecordRuns(&_recorder); }
    ~RunsRecorded() { base::Sqlite::RecordRuns(nullptr); }
    RunsRecorded(const RunsRecorded&) = delete;
    RunsRecorded& operator=(const RunsRecorded&) = delete;

    /// Once nothing runs any more.
    std::vector<base::Sqlite::Run> Take() {
        base::Sqlite::RecordRuns(nullptr);
        const std::scoped_lock lock(_mutex);
        return std::exchange(_runs, {});
    }

private:
    std::mutex _mutex;
    std::vector<base::Sqlite::Run> _runs;
    const base::Sqlite::Recorder _recorder = [this](base::Sqlite::Run run) {
        const std::scoped_lock lock(_mutex);
        _runs.push_back(std::move(run));
    };
};

struct BareRun {
    double Seconds = 0;
    double ProcessorSeconds = 0;
    int Commits = 0;
    int Failures = 0;
};

/// Runs them again on one connection of this thread, with the store's settings: SQLite alone doing what the
/// server had it do, in the same groups.
BareRun RunBare(const std::filesystem::path& file, const std::vector<base::Sqlite::Run>& runs) {
    base::Sqlite sql(file);
    server::Store::Tune(sql);
    BareRun bare;
    const auto start = Clock::now();
    const double processorStart = OwnThreadSeconds();
    for (const auto& run : runs) {
        try {
            sql.RunAgain(run);
        } catch (const base::SqlError&) {
            ++bare.Failures;
        }
        bare.Commits += run.Sql == "COMMIT";
    }
    bare.Seconds = SecondsSince(start);
    bare.ProcessorSeconds = OwnThreadSeconds() - processorStart;
    return bare;
}

/// The yardstick is SQLite alone running the statements that the server ran for a second run of such calls,
/// grouped under commits as its store thread grouped them, from a copy of the database as it was before that
/// run, with the same settings on the same disk. Where the rest of a call's time goes is told by the
/// processor time of the server's two threads in the measured run, against the bare run's.
void ServerDurableCalls(benchmark::State& state) {
    ServerOnOneCore server;
    // Enough for every stake that the runs can make.
    const auto players = AddPlayers(server.Store, 64, 100'000'000);
    const double storeStart = ThreadSeconds("pelvar-store");
    const double networkStart = ThreadSeconds("pelvar-network");
    int calls = 0;
    for ([[maybe_unused]] auto run : state)
        state.counters["calls_per_s"] = StakeAndClaim({server.Port}, players, 5s, false, nullptr, &calls);
    const double storeSeconds = ThreadSeconds("pelvar-store") - storeStart;
    const double networkSeconds = ThreadSeconds("pelvar-network") - networkStart;

    // Others, whose calls begin as the first run's did: a call's key is its number.
    const auto others = AddPlayers(server.Store, 64, 100'000'000);
    const auto before = server.Folder.Path() / "before.db";
    base::Sqlite(server.Folder.Path() / "pelvar.db")
        .ExecuteScript(fmt::format("VACUUM INTO '{}'", before.string()));
    int recordedCalls = 0;
    RunsRecorded recorded;
    StakeAndClaim({server.Port}, others, 2s, false, nullptr, &recordedCalls);
    const auto runs = recorded.Take();
    const BareRun bare = RunBare(before, runs);
    const double bareCallsPerSecond = recordedCalls / bare.Seconds;

    state.counters["bare_calls_per_s"] = bareCallsPerSecond;
    state.counters["share_of_bare"] = state.counters["calls_per_s"] / bareCallsPerSecond;
    state.counters["calls_per_commit"] = double(recordedCalls) / std::max(bare.Commits, 1);
    state.counters["statements_per_call"] = double(runs.size()) / std::max(recordedCalls, 1);
    state.counters["bare_failures"] = bare.Failures;
    const auto perCall = [](double seconds, int count) { return seconds / std::max(count, 1) * 1e6; };
    state.counters["bare_sql_us_per_call"] = perCall(bare.ProcessorSeconds, recordedCalls);
    state.counters["bare_wait_us_per_call"] = perCall(bare.Seconds - bare.ProcessorSeconds, recordedCalls);
    state.counters["store_thread_us_per_call"] = perCall(storeSeconds, calls);
    state.counters["network_thread_us_per_call"] = perCall(networkSeconds, calls);
    state.counters["target"] = std::min(2000.0, bareCallsPerSecond / 3);
    Require(server::Operator::Audit(server.Store).Differences.empty(), "the audit agrees");
}
BENCHMARK(ServerDurableCalls)->Iterations(1)->Unit(benchmark::kSecond);

struct FloodLoad {
    double OthersCallsPerSecond = 0;
    std::vector<double> OthersLatenciesMs;
    double HisAnsweredPerSecond = 0;
    double HisRefusedPerSecond = 0;
};

/// 64 players stake and claim for 5 s, each call waiting for the one before, while one more player, if
/// `flooding`, stakes without a pause on 64 connections at once.
FloodLoad StakesBesideAFlood(std::uint16_t port, const std::vector<Account>& players, const Account& flooder,
                             bool flooding) {
    std::atomic<bool> stop = false;
    std::atomic<int> answered = 0;
    std::atomic<int> refused = 0;
    std::vector<std::future<void>> floods;
    for (int i = 0; flooding && i < 64; ++i) {
        floods.push_back(std::async(std::launch::async, [&] {
            Connection connection(port);
            while (!stop) {
                const int status =
                    connection.Post("/functions/EnterGame", StakeOrBonus(flooder, 0).second, "");
                Require(status == 200 || status == refusals::AtOnce::TooMany,
                        "his stakes are taken or refused");
                ++(status == 200 ? answered : refused);
            }
        }));
    }
    FloodLoad load;
    std::mutex mutex;
    const auto start = Clock::now();
    std::vector<std::future<int>> clients;
    for (const Account& player : players) {
        clients.push_back(std::async(std::launch::async, [&] {
            Connection connection(port);
            std::vector<double> mine;
            for (int call = 0; Clock::now() < start + Sized(5s); ++call) {
                const auto [path, form] = StakeOrBonus(player, call);
                const auto sent = Clock::now();
                Require(connection.Post(path, form, "") == 200, "every other player's call succeeds");
                mine.push_back(SecondsSince(sent) * 1000);
            }
            const std::scoped_lock lock(mutex);
            load.OthersLatenciesMs.insert(load.OthersLatenciesMs.end(), mine.begin(), mine.end());
            return int(mine.size());
        }));
    }
    int calls = 0;
    for (auto& client : clients) calls += client.get();
    const double seconds = SecondsSince(start);
    stop = true;
    for (auto& each : floods) each.get();
    load.OthersCallsPerSecond = calls / seconds;
    load.HisAnsweredPerSecond = answered / seconds;
    load.HisRefusedPerSecond = refused / seconds;
    return load;
}

/// The argument: 0, nobody floods; 1, one player does; 2, he does and the server takes any number of his
/// calls at once.
void ServerOneTokenFlood(benchmark::State& state) {
    server::Limits limits;
    if (state.range(0) == 2) limits.CallsPerAccount = 1 << 30;
    ServerOnOneCore server(limits);
    const auto players = AddPlayers(server.Store, 64, 100'000'000);
    const Account flooder = AddPlayers(server.Store, 1, 100'000'000).front();
    for ([[maybe_unused]] auto run : state) {
        const FloodLoad load = StakesBesideAFlood(server.Port, players, flooder, state.range(0) > 0);
        state.counters["others_calls_per_s"] = load.OthersCallsPerSecond;
        state.counters["others_p50_ms"] = Percentile(load.OthersLatenciesMs, 50);
        state.counters["others_p99_ms"] = Percentile(load.OthersLatenciesMs, 99);
        state.counters["his_answered_per_s"] = load.HisAnsweredPerSecond;
        state.counters["his_refused_per_s"] = load.HisRefusedPerSecond;
    }
    Require(server::Operator::Audit(server.Store).Differences.empty(), "the audit agrees");
}
BENCHMARK(ServerOneTokenFlood)
    ->ArgName("flood")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

int SignIn(Sockets& sockets, std::uint16_t port, const Account& account,
           const std::string& from = "127.0.0.1") {
    const int socket = sockets.Open(port, from);
    sockets.Send(socket, {Channel::Session, 0, std::string(IdentifyPrefix) + account.DeviceKey});
    sockets.Pump(0ms);
    return socket;
}

struct ServersLoad {
    double CallsPerSecond = 0;
    /// On PostgreSQL: the statements that every connection of the servers sent meanwhile, each a round trip,
    /// for each call. The followers' looks at the log and the rooms' exchanges are among them.
    double RoundTripsPerCall = 0;
};

/// Each server's pool of connections as a deployment of that many would size it (docs/server.md): together
/// about twice the database host's cores, each no more than its own host's cores less the two that its
/// network and store threads keep busy. Both hosts are this machine.
int ConnectionsOfEach(int servers) {
    const int cores = int(std::max(1U, std::thread::hardware_concurrency()));
    return std::clamp((2 * cores + servers - 1) / servers, 2, std::max(2, cores - 2));
}

/// Stakes, claims and gifts a second from 64 clients spread over that many servers on one database, 0 for one
/// server alone on it, none held to a core. The audit must agree afterwards.
ServersLoad CallsOnServers(server::Settings settings, int count) {
    settings.SharesDatabase = count > 0;
    if (count > 0) settings.DatabaseConnections = ConnectionsOfEach(count);
    std::vector<Account> players;
    {
        server::Store store(settings);
        server::SeedIfNew(store);
        players = AddPlayers(store, 64, 100'000'000);
    }
    std::vector<std::unique_ptr<server::Server>> servers;
    std::vector<std::uint16_t> ports;
    for (int i = 0; i < std::max(count, 1); ++i)
        ports.push_back(servers.emplace_back(std::make_unique<server::Server>(settings))->Port());
    ServersLoad load;
    int calls = 0;
    const std::int64_t roundTrips = base::Postgres::RoundTrips();
    load.CallsPerSecond = StakeAndClaim(ports, players, 5s, true, nullptr, &calls);
    load.RoundTripsPerCall = double(base::Postgres::RoundTrips() - roundTrips) / std::max(calls, 1);
    servers.clear();
    settings.SharesDatabase = false;
    server::Store store(settings);
    Require(server::Operator::Audit(store).Differences.empty(), "the audit agrees");
    return load;
}

/// Runs once with each number of servers on one database, 0 for one alone on it.
void ForEachServerCount(benchmark::internal::Benchmark* bench) {
    bench->ArgName("servers")->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Iterations(1)->Unit(
        benchmark::kSecond);
}

/// The argument is the number of servers that share the SQLite file, 0 for one alone on it.
void ServersOnOneDatabase(benchmark::State& state) {
    const base::TemporaryFolder folder;
    for ([[maybe_unused]] auto run : state)
        state.counters["calls_per_s"] =
            CallsOnServers({.DataFolder = folder.Path()}, int(state.range(0))).CallsPerSecond;
    state.counters["bare_commits_per_s"] = BareCommitsPerSecond(folder.Path());
}
BENCHMARK(ServersOnOneDatabase)->Apply(ForEachServerCount);

/// The same on a PostgreSQL database of its own, beside pgbench's clients doing a stake's work in the same
/// cluster.
void ServersOnPostgres(benchmark::State& state) {
    const base::TemporaryFolder folder;
    const PostgresDatabase database;
    for ([[maybe_unused]] auto run : state) {
        const ServersLoad load = CallsOnServers({.DataFolder = folder.Path(), .Database = database.Address()},
                                                int(state.range(0)));
        state.counters["calls_per_s"] = load.CallsPerSecond;
        state.counters["round_trips_per_call"] = load.RoundTripsPerCall;
    }
    if (state.range(0) > 0) state.counters["connections_each"] = ConnectionsOfEach(int(state.range(0)));
    state.counters["pgbench_per_s"] = database.PgbenchTransactionsPerSecond(64, Sized(5s));
    state.counters["fsync"] = database.IsDurable();
}
BENCHMARK(ServersOnPostgres)->Apply(ForEachServerCount);

/// From a stake sent to one server to the moment that a listener of the player's stats on another hears of
/// it, one stake at a time, at random moments so that no rhythm of the servers' is favoured. The first
/// argument is 1 on PostgreSQL, 0 on one SQLite file; the second, how many other players meanwhile stake and
/// claim without a pause, spread over both servers.
void CommitHeardOnAnotherServer(benchmark::State& state) {
    const int Samples = Sized(300);
    const base::TemporaryFolder folder;
    std::optional<PostgresDatabase> database;
    if (state.range(0)) database.emplace();
    const server::Settings settings{.DataFolder = folder.Path(),
                                    .Database = database ? database->Address() : std::string(),
                                    .SharesDatabase = true};
    Account player;
    std::vector<Account> busy;
    {
        server::Store store(settings);
        server::SeedIfNew(store);
        player = AddPlayers(store, 1, 100'000'000).front();
        if (state.range(1) > 0) busy = AddPlayers(store, int(state.range(1)), 100'000'000);
    }
    const server::Server writer(settings);
    const server::Server follower(settings);
    std::atomic<bool> sampled = false;
    std::future<void> load;
    if (!busy.empty()) {
        load = std::async(std::launch::async, [&] {
            StakeAndClaim({writer.Port(), follower.Port()}, busy, std::chrono::hours(1), false, &sampled);
        });
    }
    // Also when a sample fails, so that the load's end is not waited for an hour.
    struct Ending {
        std::atomic<bool>& Sampled;
        ~Ending() { Sampled = true; }
    } const ending{sampled};

    Sockets sockets;
    int heard = 0;
    sockets.OnFrame = [&](int, const Frame& frame) {
        const auto reply = base::FromJson<DatabaseReply>(frame.Payload).value();
        Require(reply.Error.empty(), "the listener is granted");
        heard += reply.Listener == 1;
    };
    const int socket = SignIn(sockets, follower.Port(), player);
    sockets.Send(socket, {Channel::Database, 1,
                          base::ToJson(DatabaseRequest{.Operation = DatabaseOperation::Listen,
                                                       .Path = server::PlayerPaths(player.Id).Stats.Text(),
                                                       .Listener = 1})});
    Require(sockets.PumpUntil([&] { return heard > 0; }, 10s), "the listener hears the stats first");

    Connection connection(writer.Port());
    std::vector<double> heardAfter;
    std::vector<double> answeredAfter;
    std::vector<double> heardAfterAnswer;
    std::mt19937 random(7);
    for ([[maybe_unused]] auto run : state) {
        for (int call = 0; call < Samples; ++call) {
            // What an earlier stake still sends, and a random pause.
            const auto rest = Clock::now() + std::chrono::microseconds(random() % 20'000);
            while (Clock::now() < rest) sockets.Pump(1ms);
            const int before = heard;
            const auto start = Clock::now();
            auto answered = std::async(std::launch::async, [&] {
                const auto [path, form] = StakeOrBonus(player, call);
                const int status = connection.Post(path, form, "");
                Require(status == 200, fmt::format("every call succeeds ({} gave {})", path, status));
                return SecondsSince(start) * 1000;
            });
            Require(sockets.PumpUntil([&] { return heard > before; }, 5s), "the other server hears each");
            heardAfter.push_back(SecondsSince(start) * 1000);
            answeredAfter.push_back(answered.get());
            heardAfterAnswer.push_back(heardAfter.back() - answeredAfter.back());
        }
    }
    sampled = true;
    if (load.valid()) load.get();
    std::ranges::sort(heardAfter);
    std::ranges::sort(answeredAfter);
    std::ranges::sort(heardAfterAnswer);
    state.counters["answer_p50_ms"] = answeredAfter.at(Samples / 2);
    // The answer leaves once the commit is on disk, so this is near the time from the commit to the hearing.
    state.counters["after_answer_p50_ms"] = heardAfterAnswer.at(Samples / 2);
    state.counters["after_answer_p99_ms"] = heardAfterAnswer.at(Samples * 99 / 100);
    state.counters["heard_p50_ms"] = heardAfter.at(Samples / 2);
    state.counters["heard_p99_ms"] = heardAfter.at(Samples * 99 / 100);
    state.counters["heard_max_ms"] = heardAfter.back();
}
BENCHMARK(CommitHeardOnAnotherServer)
    ->ArgNames({"postgres", "busy"})
    ->ArgsProduct({{0, 1}, {0, 16}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

/// Sockets 2n and 2n + 1 share a room. Each comes from an address of its own, as each player does.
void FillRooms(Sockets& sockets, std::uint16_t port, const std::vector<Account>& accounts) {
    const auto ask = [&](int socket, const RoomRequest& request) {
        sockets.Send(socket, {Channel::Rooms, 0, Encode(request)});
    };
    int joined = 0;
    sockets.OnFrame = [&](int, const Frame& frame) {
        joined += std::holds_alternative<room_event::JoinedRoom>(DecodeRoomEvent(frame.Payload).value());
    };
    const int count = static_cast<int>(accounts.size());
    for (int number = 0; const Account& account : accounts) {
        const std::string nickName = base::JsonValue().Set("UserId", account.Id).Dump();
        ask(SignIn(sockets, port, account, LoopbackAddress(number++)),
            room_request::Connect{"bench", account.Id, nickName});
    }
    for (int host = 0; host < count; host += 2)
        ask(host, room_request::CreateRoom{{std::to_string(host), 2}});
    Require(sockets.PumpUntil([&] { return joined == count / 2; }, 10s), "every room is made");
    for (int host = 0; host < count; host += 2) ask(host + 1, room_request::JoinRoom{std::to_string(host)});
    Require(sockets.PumpUntil([&] { return joined == count; }, 10s), "every room is full");
    sockets.OnFrame = {};
}

/// As large as a match's record: the striker and nineteen pucks.
RoomValues BoardRecord() {
    RoomValues record;
    for (int disc = 0; disc < 22; ++disc) record.insert(record.end(), {RoomPoint(), 0.0f});
    return record;
}

/// Sends `messages` records, numbered, at `perSecond` from the first seat of each room in turn, and waits for
/// the `delays` that the sockets' frames add; gives the rate at which they went.
double Relay(Sockets& sockets, int rooms, int perSecond, std::size_t messages,
             std::vector<Clock::time_point>& sentAt, const std::vector<double>& delays) {
    room_request::Stream record{"1:1", BoardRecord()};
    const auto start = Clock::now();
    while (sentAt.size() < messages) {
        const int number = static_cast<int>(sentAt.size());
        const bool isDue = number < SecondsSince(start) * perSecond;
        if (isDue) {
            record.Values.front() = number;
            sentAt.push_back(Clock::now());
            sockets.Send(number % rooms * 2, {Channel::Rooms, 0, Encode(RoomRequest(record))});
        }
        sockets.Pump(isDue ? 0ms : 1ms);
    }
    const double rate = static_cast<double>(messages) / SecondsSince(start);
    sockets.PumpUntil([&] { return delays.size() == messages; }, 5s);
    return rate;
}

/// The argument is the number of clients that stake and win meanwhile, as fast as they can.
void ServerRoomRelay(benchmark::State& state) {
    constexpr int Rooms = 500;
    constexpr int MessagesPerSecond = Rooms * 25;
    const int Duration = Sized(6);
    const std::size_t Messages = MessagesPerSecond * Duration;

    ServerOnOneCore server;
    const auto players = AddPlayers(server.Store, static_cast<int>(state.range(0)), 100'000'000);
    Sockets sockets;
    FillRooms(sockets, server.Port, AddAccounts(server.Store, 2 * Rooms));

    std::vector<Clock::time_point> sentAt;
    std::vector<double> delays;
    sockets.OnFrame = [&](int socket, const Frame& frame) {
        const RoomEvent event = DecodeRoomEvent(frame.Payload).value();
        const auto* streamed = std::get_if<room_event::Streamed>(&event);
        if (!streamed) return;
        const int number = std::get<int>(streamed->Record.Values.front());
        Require(socket == number % Rooms * 2 + 1, "a record reaches its own room");
        delays.push_back(SecondsSince(sentAt.at(number)) * 1000);
    };
    for ([[maybe_unused]] auto run : state) {
        auto calls = std::async(std::launch::async,
                                [&] { return StakeAndClaim({server.Port}, players, Duration * 1s); });
        state.counters["messages_per_s"] = Relay(sockets, Rooms, MessagesPerSecond, Messages, sentAt, delays);
        state.counters["calls_per_s"] = calls.get();
    }
    std::ranges::sort(delays);
    state.counters["lost"] = static_cast<double>(Messages - delays.size());
    state.counters["p50_ms"] = delays.at(delays.size() / 2);
    state.counters["p99_ms"] = delays.at(delays.size() * 99 / 100);
    state.counters["max_ms"] = delays.back();
}
BENCHMARK(ServerRoomRelay)->ArgName("stakers")->Arg(0)->Arg(64)->Iterations(1)->Unit(benchmark::kSecond);

/// Connections from three other processes, one for each loopback address, that each send a request line
/// and never end the header, and hold on until told.
class HalfOpenFlood {
public:
    HalfOpenFlood(std::uint16_t port, int connections) {
        for (int i = 0; i < 3; ++i) {
            const std::string from = fmt::format("127.0.0.{}", i + 2);
            _children.push_back(Start(port, from.c_str(), connections / 3 + (i < connections % 3)));
        }
    }
    ~HalfOpenFlood() {
        for (const Child& child : _children) {
            close(child.Hold);
            close(child.Counts);
            waitpid(child.Process, nullptr, 0);
        }
    }

    /// Those whose request line went out.
    int Opened() const { return _opened; }
    /// Those of them that the server has not closed yet. Ends the flood.
    int StillOpen() {
        int open = 0;
        for (Child& child : _children) {
            close(std::exchange(child.Hold, -1));
            int count = 0;
            if (read(child.Counts, &count, sizeof count) == sizeof count) open += count;
        }
        return open;
    }

private:
    struct Child {
        pid_t Process;
        int Hold;
        int Counts;
    };

    Child Start(std::uint16_t port, const char* from, int connections) {
        const std::string requestLine = "GET /health HTTP/1.1\r\nHost: bench\r\n";
        int counts[2], hold[2];
        Require(pipe(counts) == 0 && pipe(hold) == 0, "pipes can be made");
        std::vector<int> sockets(static_cast<std::size_t>(connections), -1);
        const pid_t process = fork();
        if (process == 0) {
            // System calls alone, as the server's threads may hold any lock at the fork. Nothing of the
            // server's is kept open here, so what it closes is closed.
            dup2(hold[0], 0);
            dup2(counts[1], 1);
            close_range(3, ~0U, 0);
            hold[0] = 0;
            counts[1] = 1;
            int opened = 0;
            for (int& each : sockets) {
                each = socket(AF_INET, SOCK_STREAM, 0);
                sockaddr_in local{AF_INET, 0, {}};
                inet_pton(AF_INET, from, &local.sin_addr);
                const sockaddr_in server{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
                opened += bind(each, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0 &&
                          connect(each, reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0 &&
                          send(each, requestLine.data(), requestLine.size(), MSG_NOSIGNAL) > 0;
            }
            [[maybe_unused]] auto written = write(counts[1], &opened, sizeof opened);
            char ignored;
            [[maybe_unused]] const auto held = read(hold[0], &ignored, 1);
            int open = 0;
            for (const int each : sockets) {
                char byte;
                open += each >= 0 && recv(each, &byte, 1, MSG_DONTWAIT) < 0 && errno == EAGAIN;
            }
            written = write(counts[1], &open, sizeof open);
            _exit(0);
        }
        close(counts[1]);
        close(hold[0]);
        int opened = 0;
        if (read(counts[0], &opened, sizeof opened) == sizeof opened) _opened += opened;
        return {process, hold[1], counts[0]};
    }

    std::vector<Child> _children;
    int _opened = 0;
};

/// From a new connection to the end of `/health`'s answer.
double HealthMilliseconds(std::uint16_t port) {
    const auto start = Clock::now();
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    const timeval patience{.tv_sec = 20};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    constexpr std::string_view Request = "GET /health HTTP/1.1\r\nHost: bench\r\nConnection: close\r\n\r\n";
    std::string answer;
    if (socket >= 0 && connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        send(socket, Request.data(), Request.size(), MSG_NOSIGNAL) > 0) {
        char bytes[512];
        for (ssize_t size; (size = recv(socket, bytes, sizeof bytes, 0)) > 0;) answer.append(bytes, size);
    }
    if (socket >= 0) close(socket);
    Require(answer.starts_with("HTTP/1.1 200") && answer.ends_with("ok"), "/health answers");
    return SecondsSince(start) * 1000;
}

/// The argument is the number of half-open requests from three addresses, held while the rooms relay and
/// `/health` is asked every 100 ms.
void ServerHalfOpenFlood(benchmark::State& state) {
    constexpr int Rooms = 100;
    constexpr int MessagesPerSecond = Rooms * 25;
    const int Duration = Sized(4);
    const std::size_t Messages = MessagesPerSecond * Duration;

    ServerOnOneCore server;
    Sockets sockets;
    FillRooms(sockets, server.Port, AddAccounts(server.Store, 2 * Rooms));
    std::vector<Clock::time_point> sentAt;
    std::vector<double> delays;
    sockets.OnFrame = [&](int, const Frame& frame) {
        const RoomEvent event = DecodeRoomEvent(frame.Payload).value();
        if (const auto* streamed = std::get_if<room_event::Streamed>(&event))
            delays.push_back(SecondsSince(sentAt.at(std::get<int>(streamed->Record.Values.front()))) * 1000);
    };
    std::optional<HalfOpenFlood> flood;
    if (state.range(0) > 0) flood.emplace(server.Port, static_cast<int>(state.range(0)));
    std::vector<double> health;
    for ([[maybe_unused]] auto run : state) {
        auto asking = std::async(std::launch::async, [&] {
            std::vector<double> each;
            for (const auto end = Clock::now() + Duration * 1s; Clock::now() < end;
                 std::this_thread::sleep_for(100ms))
                each.push_back(HealthMilliseconds(server.Port));
            return each;
        });
        state.counters["messages_per_s"] = Relay(sockets, Rooms, MessagesPerSecond, Messages, sentAt, delays);
        health = asking.get();
    }
    std::ranges::sort(delays);
    std::ranges::sort(health);
    state.counters["lost"] = static_cast<double>(Messages - delays.size());
    state.counters["relay_p99_ms"] = delays.at(delays.size() * 99 / 100);
    state.counters["health_p50_ms"] = health.at(health.size() / 2);
    state.counters["health_max_ms"] = health.back();
    if (flood) {
        state.counters["flood_sent"] = flood->Opened();
        state.counters["flood_held"] = flood->StillOpen();
    }
}
BENCHMARK(ServerHalfOpenFlood)
    ->ArgName("half_open")
    ->Arg(0)
    ->Arg(20'000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

double ResidentKilobytes() {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages >> pages;
    return static_cast<double>(pages * sysconf(_SC_PAGESIZE)) / 1000;
}

/// Each follows three nodes and has a write waiting for its disconnect, much as a game at home does.
void ServerIdleConnections(benchmark::State& state) {
    const int Connections = Sized(5000);
    // All from one address, which may otherwise hold only so many, and only a few before each is signed in
    // on.
    server::Limits limits;
    limits.ConnectionsPerAddress = Connections;
    limits.UnsignedSocketsPerAddress = Connections;
    ServerOnOneCore server(limits);
    const auto accounts = AddAccounts(server.Store, Connections);
    Sockets sockets;
    int unanswered = 0;
    sockets.OnFrame = [&](int, const Frame& frame) {
        Require(base::FromJson<DatabaseReply>(frame.Payload).value().Error.empty(),
                "every request is granted");
        --unanswered;
    };
    const auto ask = [&](int socket, const DatabaseRequest& request) {
        sockets.Send(socket, {Channel::Database, 1, base::ToJson(request)});
        ++unanswered;
    };
    // Or what earlier benchmarks have freed would be used again for nothing.
    malloc_trim(0);
    const double before = ResidentKilobytes();
    for ([[maybe_unused]] auto run : state) {
        for (const Account& account : accounts) {
            const int socket = SignIn(sockets, server.Port, account);
            const server::PlayerPaths own(account.Id);
            for (int number = 0;
                 const server::Path& path : {own.Stats, own.MiniProfile, server::Path("GameData/State")}) {
                ask(socket,
                    {.Operation = DatabaseOperation::Listen, .Path = path.Text(), .Listener = ++number});
            }
            ask(socket, {DatabaseOperation::SetOnDisconnect, own.OnlineStatus().Text(),
                         base::JsonValue().Set("State", 0)});
        }
        Require(sockets.PumpUntil([&] { return unanswered == 0; }, 15s), "every request is answered");
    }
    // Long enough for two pings.
    sockets.PumpUntil([] { return false; }, 7s);
    state.counters["kB_each"] = (ResidentKilobytes() - before) / Connections;
    state.counters["signed_in"] = server.Store.Tree.Read<int>("GameStatistics/ActiveUsers");
}
BENCHMARK(ServerIdleConnections)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace bench
