#include "base/Sqlite.h"

#include <sqlite3.h>

namespace base {
namespace {

constexpr int BusyTimeoutMs = 5000;
constexpr std::size_t MostIdleStatements = 256;

void Check(sqlite3* connection, int code) {
    if (code != SQLITE_OK) throw SqliteError(code, sqlite3_errmsg(connection));
}

void BindValue(sqlite3_stmt* statement, const char* name, const SqlValue& value) {
    const int index = sqlite3_bind_parameter_index(statement, name);
    if (index == 0) throw SqliteError(SQLITE_RANGE, std::string("no parameter named ") + name);
    int code = SQLITE_OK;
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        code = sqlite3_bind_int64(statement, index, *integer);
    } else if (const auto* real = std::get_if<double>(&value)) {
        code = sqlite3_bind_double(statement, index, *real);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        code =
            sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else {
        code = sqlite3_bind_null(statement, index);
    }
    Check(sqlite3_db_handle(statement), code);
}

}  // namespace

bool SqliteError::IsDamage() const {
    return _code == SQLITE_CORRUPT || _code == SQLITE_NOTADB;
}

void SqlStatement::Release::operator()(sqlite3_stmt* statement) const {
    if (Place && !*Place) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        *Place = statement;
    } else {
        sqlite3_finalize(statement);
    }
}

SqlStatement& SqlStatement::Bind(const std::string& name, const SqlValue& value) {
    BindValue(_statement.get(), name.c_str(), value);
    return *this;
}

bool SqlStatement::Step() {
    const int code = sqlite3_step(_statement.get());
    if (code != SQLITE_ROW && code != SQLITE_DONE) Check(sqlite3_db_handle(_statement.get()), code);
    return code == SQLITE_ROW;
}

bool SqlStatement::IsNull(int column) const {
    return sqlite3_column_type(_statement.get(), column) == SQLITE_NULL;
}

std::int64_t SqlStatement::Integer(int column) const {
    return sqlite3_column_int64(_statement.get(), column);
}

double SqlStatement::Real(int column) const {
    return sqlite3_column_double(_statement.get(), column);
}

std::string SqlStatement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement.get(), column));
    return text ? std::string(text, sqlite3_column_bytes(_statement.get(), column)) : std::string();
}

std::string_view SqlStatement::TextView(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement.get(), column));
    return text ? std::string_view(text, sqlite3_column_bytes(_statement.get(), column)) : std::string_view();
}

SqlValue SqlStatement::Value(int column) const {
    switch (sqlite3_column_type(_statement.get(), column)) {
        case SQLITE_NULL: return {};
        case SQLITE_INTEGER: return Integer(column);
        case SQLITE_FLOAT: return Real(column);
        default: return Text(column);
    }
}

Sqlite::Sqlite(const std::filesystem::path& file) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (const int code = sqlite3_open_v2(file.c_str(), &_connection, flags, nullptr); code != SQLITE_OK) {
        sqlite3_close(_connection);
        throw SqliteError(code, file.string() + ": " + sqlite3_errstr(code));
    }
    sqlite3_busy_timeout(_connection, BusyTimeoutMs);
    // Otherwise a quoted name that matches no column is silently read as a text.
    sqlite3_db_config(_connection, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
}

Sqlite::~Sqlite() {
    for (const auto& [sql, statement] : _idleStatements) sqlite3_finalize(statement);
    sqlite3_close_v2(_connection);
}

std::string Sqlite::Quote(std::string_view identifier) {
    std::string quoted = "\"";
    for (const char c : identifier) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

void Sqlite::ExecuteScript(const std::string& sql) {
    Check(_connection, sqlite3_exec(_connection, sql.c_str(), nullptr, nullptr, nullptr));
}

int Sqlite::Execute(std::string_view sql, SqlParameters parameters) {
    for (auto statement = Query(sql, parameters); statement.Step();) {
    }
    return ChangedRows();
}

SqlStatement Sqlite::Query(std::string_view sql, SqlParameters parameters) {
    auto idle = _idleStatements.find(sql);
    if (idle == _idleStatements.end() && _idleStatements.size() < MostIdleStatements) {
        idle = _idleStatements.emplace(sql, nullptr).first;
    }
    sqlite3_stmt** place = idle == _idleStatements.end() ? nullptr : &idle->second;
    sqlite3_stmt* prepared = place ? std::exchange(*place, nullptr) : nullptr;
    if (!prepared) {
        Check(_connection, sqlite3_prepare_v2(_connection, sql.data(), int(sql.size()), &prepared, nullptr));
    }
    SqlStatement statement(prepared, place);
    for (const auto& parameter : parameters) BindValue(prepared, parameter.Name, parameter.Value);
    return statement;
}

std::optional<std::int64_t> Sqlite::QueryInteger(std::string_view sql, SqlParameters parameters) {
    auto row = Query(sql, parameters);
    if (!row.Step() || row.IsNull(0)) return std::nullopt;
    return row.Integer(0);
}

std::optional<std::string> Sqlite::QueryText(std::string_view sql, SqlParameters parameters) {
    auto row = Query(sql, parameters);
    if (!row.Step() || row.IsNull(0)) return std::nullopt;
    return row.Text(0);
}

int Sqlite::ChangedRows() const {
    return sqlite3_changes(_connection);
}

std::int64_t Sqlite::LastInsertedRow() const {
    return sqlite3_last_insert_rowid(_connection);
}

bool Sqlite::InTransaction() const {
    return sqlite3_get_autocommit(_connection) == 0;
}

SqlTransaction::SqlTransaction(Sqlite& database) : _database(database), _nested(database.InTransaction()) {
    _database.Execute(_nested ? "SAVEPOINT nested" : "BEGIN IMMEDIATE");
}

SqlTransaction::~SqlTransaction() {
    // Some errors, a full disk among them, make SQLite roll back by itself.
    if (_committed || !_database.InTransaction()) return;
    try {
        _database.ExecuteScript(_nested ? "ROLLBACK TO nested; RELEASE nested" : "ROLLBACK");
    } catch (const SqliteError&) {
        // Nothing more can be done here; the journal undoes the work when the file is next opened.
    }
}

void SqlTransaction::Commit() {
    _database.Execute(_nested ? "RELEASE nested" : "COMMIT");
    _committed = true;
}

}  // namespace base
