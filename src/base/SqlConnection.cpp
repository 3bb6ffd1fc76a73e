/*
 * Holds what both engines share: pacing of retries, quoting, one-shot statements and scoped
 * transactions. The one-shot calls go through the engine's virtual Query and step what it returns.
 * SqlTransaction opens a transaction, or a savepoint if the connection is already in one, and
 * undoes the work at the end of its scope unless Commit got through.
 */
#include "base/SqlConnection.h"

#include <algorithm>
#include <random>
#include <thread>

namespace base {

bool ConflictRetry::Pause() {
    const auto pause = NextPause();
    if (pause) std::this_thread::sleep_for(*pause);
    return pause.has_value();
}

std::optional<std::chrono::milliseconds> ConflictRetry::NextPause() {
    const auto now = std::chrono::steady_clock::now();
    if (!_firstConflict) _firstConflict = now;
    if (now - *_firstConflict >= _patience) return std::nullopt;
    thread_local std::minstd_rand random{std::random_device()()};
    // The cap of 20 keeps the shift in range however many attempts there are. The first pause is 1
    // to 2 ms, the second 1 to 4, and from the seventh on 1 to 100.
    const auto longest =
        std::min<std::int64_t>(LongestPause.count(), std::int64_t{1} << std::min(_attempts, 20));
    ++_attempts;
    return std::chrono::milliseconds(std::uniform_int_distribution<std::int64_t>(1, longest)(random));
}

std::string SqlConnection::Quote(std::string_view identifier) {
    std::string quoted = "\"";
    for (const char c : identifier) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

int SqlConnection::Execute(std::string_view sql, SqlParameters parameters) {
    for (auto statement = Query(sql, parameters); statement.Step();) {
    }
    return ChangedRows();
}

void SqlConnection::ExecuteAtCommit(std::string_view sql, SqlParameters parameters) {
    Execute(sql, parameters);
}

std::optional<std::int64_t> SqlConnection::QueryInteger(std::string_view sql, SqlParameters parameters) {
    auto row = Query(sql, parameters);
    if (!row.Step() || row.IsNull(0)) return std::nullopt;
    return row.Integer(0);
}

std::optional<std::string> SqlConnection::QueryText(std::string_view sql, SqlParameters parameters) {
    auto row = Query(sql, parameters);
    if (!row.Step() || row.IsNull(0)) return std::nullopt;
    return row.Text(0);
}

SqlTransaction::SqlTransaction(SqlConnection& database)
    : _database(database), _nested(database.InTransaction()) {
    if (_nested) {
        // Savepoints of one name stack, and RELEASE and ROLLBACK TO find the newest, so deeper
        // nesting can use the same name.
        _database.Execute("SAVEPOINT nested");
    } else {
        _database.Begin();
    }
}

SqlTransaction::~SqlTransaction() {
    // Some errors, a full disk among them, make SQLite roll back by itself.
    if (_committed || !_database.InTransaction()) return;
    try {
        if (_nested) {
            // ROLLBACK TO undoes the work but keeps the savepoint, which RELEASE then removes.
            _database.ExecuteScript("ROLLBACK TO nested; RELEASE nested");
        } else {
            _database.Rollback();
        }
    } catch (const SqlError&) {
        // Nothing more can be done here; the journal undoes the work when the file is next opened.
    }
}

void SqlTransaction::ExecuteAtCommit(std::string_view sql, SqlParameters parameters) {
    if (_nested) {
        // Run now, it is undone with this savepoint; left to the outer commit, it would outlast a
        // rollback here.
        _database.Execute(sql, parameters);
    } else {
        _database.ExecuteAtCommit(sql, parameters);
    }
}

void SqlTransaction::Commit() {
    if (_nested) {
        _database.Execute("RELEASE nested");
    } else {
        _database.Commit();
    }
    // Not reached if the commit throws, so the destructor still rolls back a transaction left
    // open.
    _committed = true;
}

}  // namespace base
