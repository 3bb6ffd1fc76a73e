#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace base {

class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message) : std::runtime_error(message), _code(code) {}

    /// The file is not a database, or is corrupt.
    bool IsDamage() const;

private:
    int _code;
};

/// Null, an integer, a real or a text.
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string>;

/// The value of one named parameter: `{":id", id}`.
struct SqlParameter {
    SqlParameter(const char* name, SqlValue value) : Name(name), Value(std::move(value)) {}
    SqlParameter(const char* name, const char* text) : Name(name), Value(std::string(text)) {}
    SqlParameter(const char* name, std::string text) : Name(name), Value(std::move(text)) {}
    SqlParameter(const char* name, std::string_view text) : Name(name), Value(std::string(text)) {}
    SqlParameter(const char* name, std::integral auto number) : Name(name), Value(std::int64_t(number)) {}

    const char* Name;
    SqlValue Value;
};
using SqlParameters = std::initializer_list<SqlParameter>;

/// A prepared statement. It must not outlive its connection.
class SqlStatement {
public:
    SqlStatement& Bind(const std::string& name, const SqlValue& value);
    /// Moves to the next row; false when there is none.
    bool Step();

    bool IsNull(int column) const;
    std::int64_t Integer(int column) const;
    double Real(int column) const;
    /// Empty for null.
    std::string Text(int column) const;
    /// Valid until the next step.
    std::string_view TextView(int column) const;
    SqlValue Value(int column) const;

private:
    friend class Sqlite;
    /// Hands the statement back for reuse, or finalizes it if it has no place to go back to.
    struct Release {
        sqlite3_stmt** Place;
        void operator()(sqlite3_stmt* statement) const;
    };
    SqlStatement(sqlite3_stmt* statement, sqlite3_stmt** place) : _statement(statement, Release{place}) {}

    std::unique_ptr<sqlite3_stmt, Release> _statement;
};

/// One connection to a database file, for one thread at a time. Every failure throws `SqliteError`.
class Sqlite {
public:
    /// Creates the file if it is missing. ":memory:" gives a database that is never saved.
    explicit Sqlite(const std::filesystem::path& file);
    ~Sqlite();
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;

    /// A table or column name made safe to write into SQL.
    static std::string Quote(std::string_view identifier);

    /// Any number of statements without parameters.
    void ExecuteScript(const std::string& sql);
    /// Runs one statement to its end and returns the number of rows it changed.
    int Execute(std::string_view sql, SqlParameters parameters = {});
    /// `for (auto row = db.Query(...); row.Step();)`. Statements are prepared once and reused.
    SqlStatement Query(std::string_view sql, SqlParameters parameters = {});
    /// The first column of the first row; nothing for no row or null.
    std::optional<std::int64_t> QueryInteger(std::string_view sql, SqlParameters parameters = {});
    std::optional<std::string> QueryText(std::string_view sql, SqlParameters parameters = {});

    int ChangedRows() const;
    std::int64_t LastInsertedRow() const;
    bool InTransaction() const;

private:
    sqlite3* _connection = nullptr;
    std::map<std::string, sqlite3_stmt*, std::less<>> _idleStatements;
};

/// Rolls back unless `Commit` is called. One inside another takes effect only if the outer one commits.
class SqlTransaction {
public:
    explicit SqlTransaction(Sqlite& database);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    void Commit();

private:
    Sqlite& _database;
    bool _nested;
    bool _committed = false;
};

}  // namespace base
