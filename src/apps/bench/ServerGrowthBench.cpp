// What a request costs on a large server beside a small one. The disk's flush is the same for both and would
// hide any difference, so this counts processor time and leaves out the network.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <ctime>

#include "apps/bench/Accounts.h"
#include "apps/bench/Size.h"
#include "base/TemporaryFolder.h"
#include "protocol/Session.h"
#include "server/Application.h"
#include "server/functions/Entry.h"

namespace bench {
namespace {

constexpr int Callers = 100;

class Population final : private server::Peer {
public:
    /// Beyond the callers, the accounts are copies of one of them.
    explicit Population(int accounts) : _players(AddPlayers(_server.Data(), Callers)) {
        _server.Data().Group([&] {
            for (int player = 0; player < Callers; ++player) StakeAndWin(player);
        });
        AddCopies(_players.front().Id, accounts - Callers);
        _server.Sockets().OnMessage(
            *this, fmt::format("s0 {}{}", protocol::IdentifyPrefix, _players.front().DeviceKey));
    }

    /// At a table of its own, as a bot match is played. The win is asked as if the match had run its least
    /// time, and the clock then goes back, so that no token runs out in the many rounds.
    void StakeAndWin(int round) {
        const Account& player = _players[round % Callers];
        _server.Record({.UserId = player.Id, .RoomId = std::to_string(++_keys), .Seats = 2});
        for (const int call : {0, 1}) {
            const auto [path, form] = StakeOrWin(player, call);
            _now =
                _started + (call == 0 ? 0 : std::chrono::milliseconds(server::Entry::LeastMatchTime).count());
            _server.Handle({"POST", path, {}, call == 0 ? std::to_string(_keys) : "", form});
        }
        _now = _started;
    }

    void ReadBoard(int) {
        _server.Sockets().OnMessage(
            *this, R"(d1 {"Path":"Leaderboards_V2/WeeklyCoins","Selection":{"LimitToFirst":30}})");
        if (_lastFrame.size() < 30 * _players.front().Id.size()) throw std::runtime_error(_lastFrame);
    }

    /// What the player card shows of another player, as the first caller asks for it.
    void ReadCard(int round) {
        const Account& other = _players[1 + round % (Callers - 1)];
        const server::HttpResponse answer =
            _server.Handle({"POST",
                            "/functions/GetPlayerMiniProfile",
                            {},
                            "",
                            fmt::format("otherId={}&token={}", other.Id, _players.front().Token)});
        if (answer.Status != 200 || answer.Body.find(other.Id) == std::string::npos)
            throw std::runtime_error(answer.Body);
    }

private:
    void Send(std::string frame) override { _lastFrame = std::move(frame); }
    void Close() override { throw std::runtime_error("the socket was closed"); }

    /// Copying every node takes minutes, so that needs PELVAR_WHOLE_PROFILES. Otherwise a copy has all its
    /// rows outside the tree, its balance, its place on each board, and its whole row on the board that is
    /// read.
    void AddCopies(const std::string& model, int count) {
        base::SqlConnection& sql = _server.Data().Sql;
        const bool whole = std::getenv("PELVAR_WHOLE_PROFILES") != nullptr;
        sql.ExecuteScript(
            "PRAGMA synchronous = OFF; PRAGMA journal_mode = OFF; CREATE TEMP TABLE copies (user TEXT "
            "PRIMARY KEY) WITHOUT ROWID");
        sql.Execute(R"sql(
            WITH RECURSIVE numbers(n) AS (SELECT 1 WHERE :count > 0 UNION ALL SELECT n + 1 FROM numbers WHERE n < :count)
            INSERT INTO copies SELECT char(65 + abs(random() % 26) + 32 * (n % 2)) || hex(randomblob(13)) FROM numbers)sql",
                    {{":count", count}});
        sql.Execute(R"sql(
            CREATE TEMP TABLE model AS SELECT * FROM nodes WHERE key = :model OR instr(parent, :model) AND
                (:whole OR key IN ('ProfileStats', 'Coins') OR instr(parent, 'WeeklyCoins')))sql",
                    {{":model", model}, {":whole", whole}});
        sql.ExecuteScript(R"sql(
            INSERT INTO accounts SELECT user, '', 0 FROM copies;
            INSERT INTO secrets SELECT lower(hex(randomblob(32))) AS hash, 0, 1 << 62, '', user FROM copies ORDER BY hash;
            INSERT INTO ledger (user, time, amount, reason) SELECT user, 0, 3500, 'Welcome' FROM copies)sql");
        for (const char* copy :
             {"INSERT INTO players SELECT c.user, inventory FROM copies c, players p WHERE p.user = :model",
              "INSERT INTO entries SELECT c.user, entry FROM copies c, entries e WHERE e.user = :model"}) {
            sql.Execute(copy, {{":model", model}});
        }
        // A board row's kept text goes with it where all below the row is copied.
        sql.Execute(R"sql(
            INSERT INTO nodes SELECT replace(parent, :model, user), replace(key, :model, user), number,
                    priority * (1 + abs(random() % 100)), replace(value, :model, user),
                    CASE WHEN :whole OR instr(parent, 'WeeklyCoins') THEN replace(whole, :model, user) END
                FROM copies CROSS JOIN model)sql",
                    {{":model", model}, {":whole", whole}});
        // In this order the change of mode flushes the copies, and the first request is not charged for that.
        sql.ExecuteScript("PRAGMA synchronous = FULL; PRAGMA journal_mode = WAL");
    }

    base::TemporaryFolder _folder;
    const std::int64_t _started = Pelvar::JDateTime::NowTimestamp();
    std::int64_t _now = _started;
    server::Application _server{{.DataFolder = _folder.Path(), .Clock = [this] { return _now; }}};
    std::vector<Account> _players;
    std::string _lastFrame;
    int _keys = 0;
};

double ThreadMicroseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e6 + static_cast<double>(time.tv_nsec) / 1e3;
}

void ServerWith100000Accounts(benchmark::State& state) {
    Population small(100);
    Population large(Sized(100'000));
    const auto compare = [&](const std::string& name, void (Population::*request)(int)) {
        constexpr int Rounds = 200;
        const auto cost = [&](Population& population, int round) {
            const double start = ThreadMicroseconds();
            (population.*request)(round);
            return (ThreadMicroseconds() - start) / Rounds;
        };
        // In turn, so that both meet the same disturbances.
        double onSmall = 0;
        double onLarge = 0;
        for (int round = 0; round < Rounds; ++round) {
            onSmall += cost(small, round);
            onLarge += cost(large, round);
        }
        state.counters[name + "_100_us"] = onSmall;
        state.counters[name + "_100000_us"] = onLarge;
        state.counters[name + "_ratio"] = onLarge / onSmall;
    };
    for ([[maybe_unused]] auto run : state) {
        compare("stake_and_win", &Population::StakeAndWin);
        compare("board", &Population::ReadBoard);
        compare("card", &Population::ReadCard);
    }
}
BENCHMARK(ServerWith100000Accounts)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace bench
