#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/SqlConnection.h"

struct pg_conn;
struct pg_result;

namespace base {

/// One connection to a PostgreSQL database, for one thread at a time. Each transaction is serializable, so
/// one that another gets in the way of fails with a conflict, to be run again whole.
///
/// Each statement costs a round trip, so a transaction's `BEGIN` goes with its first statement, and a
/// statement given to `ExecuteAtCommit` with its `COMMIT`, in libpq's pipeline mode.
class Postgres : public SqlConnection {
public:
    /// A statement as this engine takes it: the schema names a column "user", which is a reserved word here,
    /// so the bare word is quoted, and `:name` parameters become `$1`, `$2`, ... in order of appearance.
    struct Translation {
        std::string Text;
        /// With their colon, as `SqlParameter` names them.
        std::vector<std::string> Parameters;
    };
    static Translation Translate(std::string_view sql);
    /// A `postgresql://[who@]/DATABASE?...` address with another database in it, for the same cluster.
    static std::string WithDatabase(const std::string& address, const std::string& name);

    enum class Isolation {
        Serializable,
        /// Each statement alone sees what had committed when it started, holds no one back, and writes
        /// nothing; a transaction (`Begin`) may write. For reads that need no more, such as following the
        /// change log.
        ReadOnly,
    };

    /// A `postgresql://` address or any other that libpq takes. It is never shown, since it may hold a
    /// password.
    explicit Postgres(const std::string& address, Isolation isolation = Isolation::Serializable);
    ~Postgres() override;
    Postgres(const Postgres&) = delete;
    Postgres& operator=(const Postgres&) = delete;

    SqlEngine Engine() const override { return SqlEngine::Postgres; }
    /// Taken as it is, without translation.
    void ExecuteScript(const std::string& sql) override;
    SqlStatement Query(std::string_view sql, SqlParameters parameters = {}) override;
    using SqlConnection::Execute;
    using SqlConnection::QueryInteger;
    using SqlConnection::QueryText;

    int ChangedRows() const override { return _changedRows; }
    std::int64_t LastInsertedRow() override;
    bool InTransaction() const override { return _inTransaction; }
    void ExecuteAtCommit(std::string_view sql, SqlParameters parameters = {}) override;
    void Begin() override;
    void Commit() override;
    void Rollback() override;

    /// Has the server tell this connection of every notification on the channel from now on.
    void Listen(std::string_view channel);
    /// The payloads of the notifications that have come, waiting up to that long for the first. Throws once
    /// the connection is lost.
    std::vector<std::string> AwaitNotifications(std::chrono::milliseconds timeout);

    int SchemaVersion() override;
    void SetSchemaVersion(int version) override;
    std::int64_t OutsideWrites() override;
    void MarkOutsideWrite() override;

    /// The statements sent to a server and answered so far, by every connection of this process, each one
    /// round trip: to count what a piece of work costs.
    static std::int64_t RoundTrips();

    struct ResultDeleter {
        void operator()(pg_result* result) const;
    };
    using Result = std::unique_ptr<pg_result, ResultDeleter>;

    using Bindings = std::vector<std::pair<std::string, SqlValue>>;
    /// Runs a statement with its parameters' values, prepared once for each kind of values.
    Result Run(std::string_view sql, const Bindings& bindings);
    Result RunOnce(std::string_view sql, const Bindings& bindings);

private:
    /// A statement with its values, ready to send.
    struct Outgoing;
    Outgoing Ready(std::string_view sql, const Bindings& bindings);
    /// Sends the statement, after a `BEGIN` that is still to be sent and before a `COMMIT` if `commit`, in
    /// one round trip, and returns the last one's result. A connection found closed at the `BEGIN` is made
    /// again and the round trip made once more, since nothing had run on it.
    Result Send(std::string_view sql, const Bindings& bindings, bool commit);
    /// The results in order, unchecked: fewer than the statements if the connection failed.
    std::vector<Result> SendTogether(const Outgoing& statement, bool begin, bool commit);
    const char* BeginText() const;
    void SendBeginIfPending();

    void Connect();
    void ConnectAgainIfLost();
    /// Checks a result, and keeps what the connection has become. `exchanges` is the round trips that it
    /// took.
    Result Check(pg_result* result, int exchanges = 1);

    const std::string _address;
    pg_conn* _connection = nullptr;
    Isolation _isolation;
    std::map<std::string, Translation, std::less<>> _translations;
    /// Their names, by the statement and the kinds of its parameters' values.
    std::map<std::string, std::string, std::less<>> _prepared;
    int _changedRows = 0;
    bool _inTransaction = false;
    /// `Begin` has been called, and nothing sent since.
    bool _beginPending = false;
    /// For `ExecuteAtCommit`.
    std::optional<std::pair<std::string, Bindings>> _atCommit;
    /// Set when a statement failed on the client's side, with no answer from the database: libpq may still
    /// count such a connection as whole, and every statement on it would fail the same way.
    bool _isLost = false;
    /// What undid the running transaction, if something has.
    std::optional<SqlError> _undoneBy;
};

}  // namespace base
