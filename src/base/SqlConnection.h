#pragma once

#include <chrono>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace base {

class SqlError : public std::runtime_error {
public:
    enum class Kind {
        Other,
        /// The database is not one, or is corrupt.
        Damage,
        /// Another transaction got in the way, and this one has been undone: running it again may succeed.
        Conflict,
        /// The disk beneath the database is full.
        Full,
        /// The database or its folder cannot be written.
        ReadOnly,
    };

    SqlError(Kind kind, const std::string& message) : std::runtime_error(message), _kind(kind) {}

    bool IsDamage() const { return _kind == Kind::Damage; }
    bool IsConflict() const { return _kind == Kind::Conflict; }
    Kind GetKind() const { return _kind; }

private:
    Kind _kind;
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

/// The rows of one statement, as each engine gives them.
class SqlCursor {
public:
    virtual ~SqlCursor() = default;

    virtual void Bind(const std::string& name, const SqlValue& value) = 0;
    virtual bool Step() = 0;
    virtual bool IsNull(int column) const = 0;
    virtual std::int64_t Integer(int column) const = 0;
    virtual double Real(int column) const = 0;
    /// Empty for null; valid until the next step.
    virtual std::string_view TextView(int column) const = 0;
    virtual SqlValue Value(int column) const = 0;
};

/// A prepared statement. It must not outlive its connection.
class SqlStatement {
public:
    explicit SqlStatement(std::unique_ptr<SqlCursor> cursor) : _cursor(std::move(cursor)) {}

    SqlStatement& Bind(const std::string& name, const SqlValue& value) {
        _cursor->Bind(name, value);
        return *this;
    }
    /// Moves to the next row; false when there is none.
    bool Step() { return _cursor->Step(); }

    bool IsNull(int column) const { return _cursor->IsNull(column); }
    std::int64_t Integer(int column) const { return _cursor->Integer(column); }
    double Real(int column) const { return _cursor->Real(column); }
    /// Empty for null.
    std::string Text(int column) const { return std::string(_cursor->TextView(column)); }
    /// Valid until the next step.
    std::string_view TextView(int column) const { return _cursor->TextView(column); }
    SqlValue Value(int column) const { return _cursor->Value(column); }

private:
    std::unique_ptr<SqlCursor> _cursor;
};

enum class SqlEngine { Sqlite, Postgres };

/// One connection to a database, for one thread at a time. Every failure throws `SqlError`. Statements are
/// written in the SQL that both engines understand, with `:name` parameters.
class SqlConnection {
public:
    virtual ~SqlConnection() = default;

    virtual SqlEngine Engine() const = 0;

    /// A table or column name made safe to write into SQL.
    static std::string Quote(std::string_view identifier);

    /// Any number of statements without parameters.
    virtual void ExecuteScript(const std::string& sql) = 0;
    /// Runs one statement to its end and returns the number of rows it changed.
    int Execute(std::string_view sql, SqlParameters parameters = {});
    /// `for (auto row = db.Query(...); row.Step();)`. Statements are prepared once and reused.
    virtual SqlStatement Query(std::string_view sql, SqlParameters parameters = {}) = 0;
    /// The first column of the first row; nothing for no row or null.
    std::optional<std::int64_t> QueryInteger(std::string_view sql, SqlParameters parameters = {});
    std::optional<std::string> QueryText(std::string_view sql, SqlParameters parameters = {});

    /// By the last statement that has run to its end.
    virtual int ChangedRows() const = 0;
    /// The id given to the row that was last inserted into a table with a generated id.
    virtual std::int64_t LastInsertedRow() = 0;
    virtual bool InTransaction() const = 0;

    /// Within a transaction that no other holds: runs the statement, which returns no rows, just before the
    /// commit, and fails the commit if it fails. An engine may send both together. Outside one, or after
    /// another such statement, it runs at once.
    virtual void ExecuteAtCommit(std::string_view sql, SqlParameters parameters = {});

    /// Starts a transaction that sees and writes as if no other ran at the same time.
    virtual void Begin() = 0;
    /// Throws if the transaction was not committed.
    virtual void Commit() = 0;
    virtual void Rollback() = 0;

    /// The version of the schema, 0 for an empty database.
    virtual int SchemaVersion() = 0;
    virtual void SetSchemaVersion(int version) = 0;
    /// Changes when another connection has committed a write, or at least one marked with `MarkOutsideWrite`.
    virtual std::int64_t OutsideWrites() = 0;
    /// Within a transaction: changes the other connections' `OutsideWrites` once it commits.
    virtual void MarkOutsideWrite() = 0;
};

/// Paces the attempts at work that conflicts undo, a transaction or a lone statement. Under load the same few
/// rows and index pages are touched by every server, and two that were undone together would meet again if
/// both came back at once; so each waits a while drawn at random from a range that doubles with each attempt.
/// A conflict comes from load alone, so the work is tried for seconds rather than a number of times. The
/// seconds count from the first conflict: under load a large transaction may take longer than all of them
/// before it meets one.
class ConflictRetry {
public:
    static constexpr std::chrono::milliseconds Patience{10'000};
    static constexpr std::chrono::milliseconds LongestPause{100};

    explicit ConflictRetry(std::chrono::milliseconds patience = Patience) : _patience(patience) {}

    /// After a conflict: false once the patience is spent, else true after a pause.
    bool Pause();
    /// The same without the pause: how long to wait before the next attempt, nothing once the patience is
    /// spent.
    std::optional<std::chrono::milliseconds> NextPause();

private:
    std::chrono::milliseconds _patience;
    std::optional<std::chrono::steady_clock::time_point> _firstConflict;
    int _attempts = 1;
};

/// Rolls back unless `Commit` is called. One inside another takes effect only if the outer one commits.
class SqlTransaction {
public:
    explicit SqlTransaction(SqlConnection& database);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    /// As `SqlConnection::ExecuteAtCommit`, at once if this one is within another.
    void ExecuteAtCommit(std::string_view sql, SqlParameters parameters = {});
    void Commit();

private:
    SqlConnection& _database;
    bool _nested;
    bool _committed = false;
};

}  // namespace base
