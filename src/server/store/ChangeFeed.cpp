#include "server/store/ChangeFeed.h"

#include "base/Json.h"

namespace server {
namespace {

/// How long the log keeps a change: a server that falls further behind than this misses some.
constexpr std::size_t LogSeconds = 60;

struct LoggedPush {
    std::string User;
    protocol::PushMessage Message;

    JSON_FIELDS(User, Message)
};

/// A row of the log.
struct LoggedEffects {
    std::vector<std::string> Paths;
    std::vector<LoggedPush> Pushes;
    std::vector<std::string> Revoked;
    bool ByOperator = false;

    JSON_FIELDS(Paths, Pushes, Revoked, ByOperator)
};

/// The statement's snapshot, with the rows of the transactions that the last look's did not see as ended. All
/// in one snapshot, which a lone statement keeps from its start to its end.
constexpr const char* PostgresLook =
    "SELECT look.horizon, look.next, look.running, effects FROM "
    "(SELECT pg_snapshot_xmin(now)::text::bigint AS horizon, pg_snapshot_xmax(now)::text::bigint AS next, "
    "array_to_string(ARRAY(SELECT pg_snapshot_xip(now)::text), ',') AS running "
    "FROM pg_current_snapshot() AS now) AS look "
    "LEFT JOIN changes ON writer != :writer AND (transaction_id >= :next OR "
    "transaction_id = ANY (string_to_array(:running, ',')::bigint[])) "
    "ORDER BY sequence";

constexpr const char* SqliteLook =
    "SELECT (SELECT max(sequence) FROM changes), 0, '', effects "
    "FROM (SELECT 1) AS look LEFT JOIN changes ON sequence > :next AND writer != :writer "
    "ORDER BY sequence";

}  // namespace

ChangeFeed::ChangeFeed(std::unique_ptr<base::SqlConnection> connection, std::int64_t writer)
    : _connection(std::move(connection)),
      _writer(writer),
      _isPostgres(_connection->Engine() == base::SqlEngine::Postgres) {
    // What has committed before now is already in the tree.
    if (_isPostgres) {
        auto now = _connection->Query(
            "SELECT pg_snapshot_xmin(now)::text::bigint, pg_snapshot_xmax(now)::text::bigint, "
            "array_to_string(ARRAY(SELECT pg_snapshot_xip(now)::text), ',') FROM pg_current_snapshot() AS "
            "now");
        now.Step();
        _last = {.Horizon = now.Integer(0), .Next = now.Integer(1), .Running = now.Text(2)};
    } else {
        _last.Horizon = _connection->QueryInteger("SELECT max(sequence) FROM changes").value_or(0);
    }
}

ChangeFeed::Look ChangeFeed::LookAtLog() {
    Look look{.Horizon = _last.Horizon};
    auto row = _isPostgres ? _connection->Query(
                                 PostgresLook,
                                 {{":next", _last.Next}, {":running", _last.Running}, {":writer", _writer}})
                           : _connection->Query(SqliteLook, {{":next", _last.Horizon}, {":writer", _writer}});
    while (row.Step()) {
        if (!row.IsNull(0)) look.Horizon = std::max(look.Horizon, row.Integer(0));
        look.Next = row.Integer(1);
        look.Running = row.Text(2);
        if (!row.IsNull(3)) look.Rows.push_back(row.Text(3));
    }
    return look;
}

std::vector<Effects> ChangeFeed::Take() {
    Look look = LookAtLog();
    std::vector<Effects> taken;
    for (const std::string& row : look.Rows) {
        const auto logged = base::FromJson<LoggedEffects>(row);
        if (!logged) continue;
        Effects& effects = taken.emplace_back();
        effects.ChangedPaths = logged->Paths;
        for (const LoggedPush& push : logged->Pushes) effects.Pushes.emplace_back(push.User, push.Message);
        effects.UsersWithRevokedKeys = logged->Revoked;
        effects.ByOperator = logged->ByOperator;
    }
    look.Rows.clear();
    _last = std::move(look);
    return taken;
}

void ChangeFeed::Trim() {
    _horizons.push_back(_last.Horizon);
    if (_horizons.size() <= LogSeconds) return;
    // Another process may be deleting the same rows; on PostgreSQL the statement then waits for it and passes
    // over what it deleted. On PostgreSQL the follower's connection writes only within a transaction.
    base::SqlTransaction trim(*_connection);
    _connection->Execute(_isPostgres ? "DELETE FROM changes WHERE transaction_id < :end"
                                     : "DELETE FROM changes WHERE sequence <= :end",
                         {{":end", _horizons.front()}});
    trim.Commit();
    _horizons.pop_front();
}

std::string ChangeFeed::Format(const Effects& effects) {
    LoggedEffects logged{.Paths = effects.ChangedPaths,
                         .Revoked = effects.UsersWithRevokedKeys,
                         .ByOperator = effects.ByOperator};
    for (const auto& [user, message] : effects.Pushes) logged.Pushes.push_back({user, message});
    return base::ToJson(logged);
}

}  // namespace server
