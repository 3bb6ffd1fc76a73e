#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/SqlConnection.h"

struct sqlite3;
struct sqlite3_stmt;

namespace base {

class WriterTurns;

class SqliteError : public SqlError {
public:
    SqliteError(int code, const std::string& message);
};

/// One connection to a database file, for one thread at a time.
class Sqlite : public SqlConnection {
public:
    /// Creates the file if it is missing. ":memory:" gives a database that is never saved.
    explicit Sqlite(const std::filesystem::path& file);
    ~Sqlite() override;
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;

    /// A statement as a connection began it: its text and the values bound to it, or a script.
    struct Run {
        std::string Sql;
        std::vector<std::pair<std::string, SqlValue>> Values;
        bool IsScript = false;
    };
    using Recorder = std::function<void(Run)>;
    /// While it is set, every connection hands it each statement and script that it begins, on the thread
    /// that runs them, so that a measurement can run the same work again on SQLite alone. Null stops it; the
    /// caller keeps it alive until then.
    static void RecordRuns(const Recorder* recorder);
    /// As the connection that recorded it ran it; the failures are those that it met too.
    void RunAgain(const Run& run);

    SqlEngine Engine() const override { return SqlEngine::Sqlite; }
    void ExecuteScript(const std::string& sql) override;
    SqlStatement Query(std::string_view sql, SqlParameters parameters = {}) override;
    using SqlConnection::Execute;
    using SqlConnection::QueryInteger;
    using SqlConnection::QueryText;

    int ChangedRows() const override;
    std::int64_t LastInsertedRow() override;
    bool InTransaction() const override;
    void Begin() override;
    void Commit() override;
    void Rollback() override;

    int SchemaVersion() override;
    void SetSchemaVersion(int version) override;
    /// Every other connection's commit changes it, marked or not.
    std::int64_t OutsideWrites() override;
    void MarkOutsideWrite() override {}

    /// For a file that other connections write without a pause, in this process or others: from now on this
    /// one's transactions take turns with theirs that do the same, rather than wait for a gap between them.
    void TakeTurns();

private:
    static int WaitForTheFile(void* connection, int tries);

    sqlite3* _connection = nullptr;
    std::unique_ptr<WriterTurns> _turns;
    std::chrono::steady_clock::time_point _waitingSince;
    std::map<std::string, sqlite3_stmt*, std::less<>> _idleStatements;
};

}  // namespace base
