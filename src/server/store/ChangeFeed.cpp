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

/// The oldest transaction still running when the statement began, or the next to come if none is: every
/// transaction before it has ended. With the rows of the transactions from the horizon that the statement
/// is given, all in one snapshot.
constexpr const char* PostgresLook =
    "SELECT pg_snapshot_xmin(pg_current_snapshot())::text::bigint, sequence, transaction_id, effects "
    "FROM (SELECT 1) AS look LEFT JOIN changes ON transaction_id >= :horizon AND writer != :writer "
    "ORDER BY sequence";

constexpr const char* SqliteLook =
    "SELECT (SELECT max(sequence) FROM changes), sequence, sequence, effects "
    "FROM (SELECT 1) AS look LEFT JOIN changes ON sequence > :horizon AND writer != :writer "
    "ORDER BY sequence";

}  // namespace

ChangeFeed::ChangeFeed(std::unique_ptr<base::SqlConnection> connection, std::int64_t writer)
    : _connection(std::move(connection)),
      _writer(writer),
      _isPostgres(_connection->Engine() == base::SqlEngine::Postgres) {
    // What has committed before now is already in the tree.
    if (_isPostgres) {
        _horizon = _connection->QueryInteger("SELECT pg_snapshot_xmin(pg_current_snapshot())::text::bigint")
                       .value_or(0);
        for (const Look::Row& row : LookAtLog().Rows) _handedOut.emplace(row.Transaction, row.Sequence);
    } else {
        _horizon = _connection->QueryInteger("SELECT max(sequence) FROM changes").value_or(0);
    }
}

ChangeFeed::Look ChangeFeed::LookAtLog() {
    Look look{.Horizon = _horizon};
    for (auto row = _connection->Query(_isPostgres ? PostgresLook : SqliteLook,
                                       {{":horizon", _horizon}, {":writer", _writer}});
         row.Step();) {
        if (!row.IsNull(0)) look.Horizon = std::max(look.Horizon, row.Integer(0));
        if (!row.IsNull(1)) look.Rows.push_back({row.Integer(1), row.Integer(2), row.Text(3)});
    }
    return look;
}

std::vector<Effects> ChangeFeed::Take() {
    Look look = LookAtLog();
    std::vector<Effects> taken;
    for (Look::Row& row : look.Rows) {
        if (_isPostgres && !_handedOut.emplace(row.Transaction, row.Sequence).second) continue;
        const auto logged = base::FromJson<LoggedEffects>(row.Effects);
        if (!logged) continue;
        Effects& effects = taken.emplace_back();
        effects.ChangedPaths = logged->Paths;
        for (const LoggedPush& push : logged->Pushes) effects.Pushes.emplace_back(push.User, push.Message);
        effects.UsersWithRevokedKeys = logged->Revoked;
        effects.ByOperator = logged->ByOperator;
    }
    // Rows of the transactions before the new horizon are all seen now, and the next look passes them by.
    _horizon = look.Horizon;
    _handedOut.erase(_handedOut.begin(), _handedOut.lower_bound({_horizon, 0}));
    return taken;
}

void ChangeFeed::Trim() {
    _horizons.push_back(_horizon);
    if (_horizons.size() <= LogSeconds) return;
    // Another process may be deleting the same rows; on PostgreSQL the statement then waits for it and passes
    // over what it deleted.
    _connection->Execute(_isPostgres ? "DELETE FROM changes WHERE transaction_id < :end"
                                     : "DELETE FROM changes WHERE sequence <= :end",
                         {{":end", _horizons.front()}});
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
