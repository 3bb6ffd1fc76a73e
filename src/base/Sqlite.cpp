/*
 * Implements the SQL connection over SQLite's C API. Query lends out a prepared statement inside a
 * cursor, whose destructor puts it back in the connection's map under its text, so that the next
 * query with that text skips the preparation. Error codes pass through Check and come out as
 * SqliteError. Transactions start with BEGIN IMMEDIATE, run directly or, after TakeTurns, through
 * WriterTurns. One recorder serves all connections: while set, it is handed a statement just
 * before its first step and a script before it runs.
 */
#include "base/Sqlite.h"

#include <sqlite3.h>

#include <atomic>
#include <thread>

#include "base/WriterTurns.h"

namespace base {
namespace {

constexpr int BusyTimeoutMs = 5000;
/// How often a connection that takes turns looks whether the file is free: its turn may be short.
constexpr std::chrono::microseconds LookAgain(100);
// Entries are not evicted: once the map is full, a new text is prepared for each query and
// finalized after it.
constexpr std::size_t MostIdleStatements = 256;

std::atomic<const Sqlite::Recorder*> TheRecorder = nullptr;

SqlError::Kind KindOf(int code) {
    // The low byte of an extended code is its primary code: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xff is 11, SQLITE_CORRUPT. A file still busy after the wait comes out as Other.
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return SqlError::Kind::Damage;
        case SQLITE_FULL: return SqlError::Kind::Full;
        case SQLITE_READONLY: return SqlError::Kind::ReadOnly;
        default: return SqlError::Kind::Other;
    }
}

void Check(sqlite3* connection, int code) {
    // The message belongs to the connection's latest call, so this must come before any other call
    // on it.
    if (code != SQLITE_OK) throw SqliteError(code, sqlite3_errmsg(connection));
}

void BindValue(sqlite3_stmt* statement, const char* name, const SqlValue& value) {
    // The name includes its colon, as in ":id"; SQLite numbers parameters from 1 and answers 0 for
    // an unknown one.
    const int index = sqlite3_bind_parameter_index(statement, name);
    if (index == 0) throw SqliteError(SQLITE_RANGE, std::string("no parameter named ") + name);
    int code = SQLITE_OK;
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        code = sqlite3_bind_int64(statement, index, *integer);
    } else if (const auto* real = std::get_if<double>(&value)) {
        code = sqlite3_bind_double(statement, index, *real);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        // SQLITE_TRANSIENT makes SQLite copy the text, as the caller's value may be gone before
        // the statement is stepped.
        code =
            sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else {
        code = sqlite3_bind_null(statement, index);
    }
    Check(sqlite3_db_handle(statement), code);
}

/// Hands the statement back for reuse when it is done with, or finalizes it if it has no place to go back to.
class SqliteCursor : public SqlCursor {
public:
    SqliteCursor(sqlite3_stmt* statement, sqlite3_stmt** place, std::string_view sql)
        : _statement(statement), _place(place), _recorder(TheRecorder.load(std::memory_order_relaxed)) {
        if (_recorder) _run.Sql = sql;
    }
    ~SqliteCursor() override {
        // Two cursors may have the same text at once. The first took the idle statement and the
        // second had to prepare its own; whichever ends first fills the place, and the other
        // finalizes its statement.
        if (_place && !*_place) {
            sqlite3_reset(_statement);
            // A reset keeps the bound values, so without this the next user would inherit any that
            // it does not bind itself.
            sqlite3_clear_bindings(_statement);
            *_place = _statement;
        } else {
            sqlite3_finalize(_statement);
        }
    }
    SqliteCursor(const SqliteCursor&) = delete;
    SqliteCursor& operator=(const SqliteCursor&) = delete;

    void Bind(const std::string& name, const SqlValue& value) override {
        BindValue(_statement, name.c_str(), value);
        if (_recorder) _run.Values.emplace_back(name, value);
    }

    bool Step() override {
        // The exchange makes this happen once, before the first step, so a statement that then
        // fails is recorded too, and one that is never stepped is not.
        if (_recorder) std::exchange(_recorder, nullptr)->operator()(std::move(_run));
        const int code = sqlite3_step(_statement);
        if (code != SQLITE_ROW && code != SQLITE_DONE) Check(sqlite3_db_handle(_statement), code);
        return code == SQLITE_ROW;
    }

    bool IsNull(int column) const override { return sqlite3_column_type(_statement, column) == SQLITE_NULL; }
    std::int64_t Integer(int column) const override { return sqlite3_column_int64(_statement, column); }
    double Real(int column) const override { return sqlite3_column_double(_statement, column); }

    std::string_view TextView(int column) const override {
        // The text must be fetched before its length: fetching may convert the value, and the byte
        // count is that of the converted form.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
        return text ? std::string_view(text, sqlite3_column_bytes(_statement, column)) : std::string_view();
    }

    SqlValue Value(int column) const override {
        switch (sqlite3_column_type(_statement, column)) {
            case SQLITE_NULL: return {};
            case SQLITE_INTEGER: return Integer(column);
            case SQLITE_FLOAT: return Real(column);
            // A blob ends up here as well and comes back as a text of its bytes.
            default: return std::string(TextView(column));
        }
    }

private:
    sqlite3_stmt* _statement;
    sqlite3_stmt** _place;
    /// Until the first step, which hands it the run.
    const Sqlite::Recorder* _recorder;
    Sqlite::Run _run;
};

}  // namespace

SqliteError::SqliteError(int code, const std::string& message) : SqlError(KindOf(code), message) {}

Sqlite::Sqlite(const std::filesystem::path& file) {
    // NOMUTEX leaves out SQLite's own lock on the connection, which is why only one thread at a
    // time may use it.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (const int code = sqlite3_open_v2(file.c_str(), &_connection, flags, nullptr); code != SQLITE_OK) {
        // A failed open can still leave a handle, and the destructor does not run when the
        // constructor throws.
        sqlite3_close(_connection);
        throw SqliteError(code, file.string() + ": " + sqlite3_errstr(code));
    }
    sqlite3_busy_timeout(_connection, BusyTimeoutMs);
    // Otherwise a quoted name that matches no column is silently read as a text.
    sqlite3_db_config(_connection, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
}

Sqlite::~Sqlite() {
    // The entry of a statement that is lent out holds null, which sqlite3_finalize ignores.
    for (const auto& [sql, statement] : _idleStatements) sqlite3_finalize(statement);
    sqlite3_close_v2(_connection);
}

void Sqlite::RecordRuns(const Recorder* recorder) {
    TheRecorder = recorder;
}

void Sqlite::RunAgain(const Run& run) {
    if (run.IsScript) return ExecuteScript(run.Sql);
    // This takes the same path as any query, so a recorder that is still set records the repeat
    // too.
    SqlStatement statement = Query(run.Sql);
    for (const auto& [name, value] : run.Values) statement.Bind(name, value);
    while (statement.Step()) {
    }
}

void Sqlite::ExecuteScript(const std::string& sql) {
    if (const Recorder* recorder = TheRecorder.load(std::memory_order_relaxed)) (*recorder)({sql, {}, true});
    Check(_connection, sqlite3_exec(_connection, sql.c_str(), nullptr, nullptr, nullptr));
}

SqlStatement Sqlite::Query(std::string_view sql, SqlParameters parameters) {
    auto idle = _idleStatements.find(sql);
    if (idle == _idleStatements.end() && _idleStatements.size() < MostIdleStatements) {
        // The entry stays null until a cursor hands its statement back. If the preparation below
        // fails, it remains null and the next query with this text tries again.
        idle = _idleStatements.emplace(sql, nullptr).first;
    }
    // A map's nodes do not move when others are added, so the cursor can keep this pointer for as
    // long as the connection lives.
    sqlite3_stmt** place = idle == _idleStatements.end() ? nullptr : &idle->second;
    // Emptying the place keeps a second query with the same text, begun while this one runs, from
    // stepping the same statement.
    sqlite3_stmt* prepared = place ? std::exchange(*place, nullptr) : nullptr;
    if (!prepared) {
        Check(_connection, sqlite3_prepare_v2(_connection, sql.data(), int(sql.size()), &prepared, nullptr));
    }
    // The cursor owns the statement before anything is bound, so a Bind that throws still hands it
    // back.
    SqlStatement statement(std::make_unique<SqliteCursor>(prepared, place, sql));
    for (const auto& parameter : parameters) statement.Bind(parameter.Name, parameter.Value);
    return statement;
}

int Sqlite::ChangedRows() const {
    // Statements other than INSERT, UPDATE and DELETE leave the count as it was, so after a BEGIN
    // it is still that of an earlier write.
    return sqlite3_changes(_connection);
}

std::int64_t Sqlite::LastInsertedRow() {
    return sqlite3_last_insert_rowid(_connection);
}

bool Sqlite::InTransaction() const {
    return sqlite3_get_autocommit(_connection) == 0;
}

void Sqlite::Begin() {
    if (!_turns) {
        // IMMEDIATE takes the write lock at the start. A plain BEGIN would put that off to the
        // first write, which can fail if another connection has written since this one's first
        // read.
        Execute("BEGIN IMMEDIATE");
        return;
    }
    _turns->Begin([this] { Execute("BEGIN IMMEDIATE"); });
}

void Sqlite::TakeTurns() {
    const std::string file = sqlite3_db_filename(_connection, "main");
    // A database in memory has no other writers.
    if (file.empty()) return;
    _turns = std::make_unique<WriterTurns>(file + "-turns");
    // A connection has one busy handler, so this replaces the timeout set in the constructor.
    sqlite3_busy_handler(_connection, &Sqlite::WaitForTheFile, this);
}

int Sqlite::WaitForTheFile(void* connection, int tries) {
    auto& self = *static_cast<Sqlite*>(connection);
    const auto now = std::chrono::steady_clock::now();
    // SQLite counts the tries from 0 for each wait, so 0 is where the clock starts. Returning 0
    // gives up and the call fails as busy; with a limit of 5000 ms and sleeps of at least 0.1 ms,
    // that is after some 50,000 looks at most.
    if (tries == 0) self._waitingSince = now;
    if (now - self._waitingSince >= std::chrono::milliseconds(BusyTimeoutMs)) return 0;
    std::this_thread::sleep_for(LookAgain);
    return 1;
}

void Sqlite::Commit() {
    Execute("COMMIT");
}

void Sqlite::Rollback() {
    ExecuteScript("ROLLBACK");
}

int Sqlite::SchemaVersion() {
    return int(QueryInteger("PRAGMA user_version").value_or(0));
}

void Sqlite::SetSchemaVersion(int version) {
    ExecuteScript("PRAGMA user_version = " + std::to_string(version));
}

std::int64_t Sqlite::OutsideWrites() {
    // The number means something only when compared with an earlier one from this same connection,
    // whose own commits leave it unchanged.
    return QueryInteger("PRAGMA data_version").value_or(0);
}

}  // namespace base
