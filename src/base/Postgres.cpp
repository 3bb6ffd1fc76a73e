#include "base/Postgres.h"

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace base {
namespace {

/// Type ids from the server's catalogue.
constexpr Oid BooleanType = 16;
constexpr Oid BigIntType = 20;
constexpr Oid SmallIntType = 21;
constexpr Oid IntegerType = 23;
constexpr Oid TextType = 25;
constexpr Oid RealType = 700;
constexpr Oid DoubleType = 701;
constexpr Oid NumericType = 1700;

/// Beyond this many, statements are sent unprepared rather than kept on the server.
constexpr std::size_t MostPrepared = 1024;

std::atomic<std::int64_t> roundTrips = 0;

bool IsWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

SqlError::Kind KindOf(const char* state) {
    const std::string_view code = state ? state : "";
    // A serialization failure, or a deadlock, which the server resolves by undoing one of them.
    if (code == "40001" || code == "40P01") return SqlError::Kind::Conflict;
    if (code == "XX001" || code == "XX002") return SqlError::Kind::Damage;
    if (code == "53100") return SqlError::Kind::Full;
    return SqlError::Kind::Other;
}

std::string TextOf(const SqlValue& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return std::to_string(*integer);
    if (const auto* real = std::get_if<double>(&value)) {
        if (std::isnan(*real)) return "NaN";
        if (std::isinf(*real)) return *real > 0 ? "Infinity" : "-Infinity";
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, *real).ptr;
        return {buffer, end};
    }
    const auto& text = std::get<std::string>(value);
    // libpq takes a text up to its first zero, so the rest would be lost without a word.
    if (text.find('\0') != text.npos) throw SqlError(SqlError::Kind::Other, "A text holds a zero character.");
    return text;
}

char KindLetter(const SqlValue& value) {
    return "nirt"[value.index()];
}

Oid TypeOf(const SqlValue& value) {
    switch (value.index()) {
        case 1: return BigIntType;
        case 2: return DoubleType;
        case 3: return TextType;
        default: return 0;
    }
}

class PostgresCursor : public SqlCursor {
public:
    PostgresCursor(Postgres& connection, std::string_view sql) : _connection(connection), _sql(sql) {}

    void Bind(const std::string& name, const SqlValue& value) override {
        const auto bound = std::ranges::find(_bindings, name, &std::pair<std::string, SqlValue>::first);
        if (bound != _bindings.end()) {
            bound->second = value;
        } else {
            _bindings.emplace_back(name, value);
        }
    }

    bool Step() override {
        if (!_result) _result = _connection.Run(_sql, _bindings);
        return ++_row < PQntuples(_result.get());
    }

    bool IsNull(int column) const override { return PQgetisnull(_result.get(), _row, column) != 0; }

    std::int64_t Integer(int column) const override {
        const std::string_view text = TextView(column);
        if (PQftype(_result.get(), column) == BooleanType) return text == "t" ? 1 : 0;
        std::int64_t integer = 0;
        if (std::from_chars(text.data(), text.data() + text.size(), integer).ec == std::errc())
            return integer;
        return std::int64_t(Real(column));
    }

    double Real(int column) const override {
        const std::string_view text = TextView(column);
        double real = 0;
        std::from_chars(text.data(), text.data() + text.size(), real);
        return real;
    }

    std::string_view TextView(int column) const override {
        if (IsNull(column)) return {};
        return {PQgetvalue(_result.get(), _row, column),
                std::size_t(PQgetlength(_result.get(), _row, column))};
    }

    SqlValue Value(int column) const override {
        if (IsNull(column)) return {};
        switch (PQftype(_result.get(), column)) {
            case BooleanType:
            case SmallIntType:
            case IntegerType:
            case BigIntType: return Integer(column);
            case RealType:
            case DoubleType: return Real(column);
            case NumericType: {
                const std::string_view text = TextView(column);
                if (text.find_first_of(".eE") == text.npos) return Integer(column);
                return Real(column);
            }
            default: return std::string(TextView(column));
        }
    }

private:
    Postgres& _connection;
    std::string _sql;
    Postgres::Bindings _bindings;
    Postgres::Result _result;
    int _row = -1;
};

}  // namespace

void Postgres::ResultDeleter::operator()(pg_result* result) const {
    PQclear(result);
}

Postgres::Translation Postgres::Translate(std::string_view sql) {
    Translation translation;
    std::string& text = translation.Text;
    text.reserve(sql.size() + 16);
    for (std::size_t i = 0; i < sql.size();) {
        const char c = sql[i];
        // Literals, quoted names and comments are copied as they are.
        std::size_t end = i + 1;
        if (c == '\'' || c == '"') {
            end = sql.find(c, i + 1);
            end = end == sql.npos ? sql.size() : end + 1;
        } else if (sql.substr(i, 2) == "--") {
            end = std::min(sql.find('\n', i), sql.size());
        } else if (sql.substr(i, 2) == "/*") {
            end = sql.find("*/", i + 2);
            end = end == sql.npos ? sql.size() : end + 2;
        } else if (c == ':' && i + 1 < sql.size() && sql[i + 1] == ':') {
            end = i + 2;
        } else if (c == ':' && i + 1 < sql.size() && IsWordCharacter(sql[i + 1])) {
            for (end = i + 1; end < sql.size() && IsWordCharacter(sql[end]);) ++end;
            const std::string name(sql.substr(i, end - i));
            auto& names = translation.Parameters;
            auto found = std::ranges::find(names, name);
            if (found == names.end()) found = names.insert(names.end(), name);
            text += '$' + std::to_string(found - names.begin() + 1);
            i = end;
            continue;
        } else if (IsWordCharacter(c)) {
            while (end < sql.size() && IsWordCharacter(sql[end])) ++end;
            const std::string_view word = sql.substr(i, end - i);
            text += word == "user" ? std::string_view("\"user\"") : word;
            i = end;
            continue;
        }
        text += sql.substr(i, end - i);
        i = end;
    }
    return translation;
}

std::string Postgres::WithDatabase(const std::string& address, const std::string& name) {
    const std::size_t scheme = address.find("://");
    const std::size_t path = address.find('/', scheme == address.npos ? 0 : scheme + 3);
    if (scheme == address.npos || path == address.npos)
        throw std::invalid_argument("A postgresql:// address with a database was expected.");
    const std::size_t query = address.find('?', path);
    return address.substr(0, path + 1) + name + (query == address.npos ? "" : address.substr(query));
}

Postgres::Postgres(const std::string& address, Isolation isolation)
    : _address(address), _connection(PQconnectdb(address.c_str())), _isolation(isolation) {
    try {
        Connect();
    } catch (const SqlError&) {
        PQfinish(_connection);
        throw;
    }
}

Postgres::~Postgres() {
    PQfinish(_connection);
}

void Postgres::Connect() {
    if (PQstatus(_connection) != CONNECTION_OK) {
        throw SqlError(SqlError::Kind::Other,
                       std::string("Cannot reach the database: ") + PQerrorMessage(_connection));
    }
    _isLost = false;
    _prepared.clear();
    // A commit is on the server's disk before it is acknowledged.
    ExecuteScript(std::string("SET synchronous_commit = on; SET client_min_messages = warning; ") +
                  (_isolation == Isolation::Serializable
                       ? "SET default_transaction_isolation = serializable"
                       : "SET default_transaction_isolation = 'read committed'; "
                         "SET default_transaction_read_only = on"));
}

std::int64_t Postgres::RoundTrips() {
    return roundTrips.load(std::memory_order_relaxed);
}

Postgres::Result Postgres::Check(pg_result* raw, int exchanges) {
    roundTrips.fetch_add(exchanges, std::memory_order_relaxed);
    Result result(raw);
    const auto status = PQresultStatus(raw);
    if (PQstatus(_connection) == CONNECTION_OK)
        _inTransaction = PQtransactionStatus(_connection) != PQTRANS_IDLE;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        _changedRows = std::atoi(PQcmdTuples(raw));
        return result;
    }
    const char* message = raw ? PQresultErrorMessage(raw) : PQerrorMessage(_connection);
    const char* state = raw ? PQresultErrorField(raw, PG_DIAG_SQLSTATE) : nullptr;
    // Every error of the database's has a code; one without came from a connection that failed.
    if (!state) _isLost = true;
    SqlError error(KindOf(state), message);
    if (_inTransaction) _undoneBy = error;
    throw error;
}

void Postgres::ExecuteScript(const std::string& sql) {
    ConnectAgainIfLost();
    SendBeginIfPending();
    Check(PQexec(_connection, sql.c_str()));
}

SqlStatement Postgres::Query(std::string_view sql, SqlParameters parameters) {
    SqlStatement statement(std::make_unique<PostgresCursor>(*this, sql));
    for (const auto& parameter : parameters) statement.Bind(parameter.Name, parameter.Value);
    return statement;
}

Postgres::Result Postgres::Run(std::string_view sql, const Bindings& bindings) {
    // A statement outside a transaction that a serialisation conflict refused has done nothing, so it may run
    // again; within a transaction the whole transaction runs again instead.
    for (ConflictRetry retry;;) {
        const bool alone = !_inTransaction;
        try {
            return RunOnce(sql, bindings);
        } catch (const SqlError& error) {
            if (!alone || _inTransaction || !error.IsConflict() || !retry.Pause()) throw;
        }
    }
}

struct Postgres::Outgoing {
    std::string Key;
    const Translation* Statement = nullptr;
    /// Of the prepared statement; empty to send it unprepared.
    std::string Name;
    /// Prepared with this round trip.
    bool IsNew = false;
    std::vector<std::string> Texts;
    std::vector<Oid> Types;

    std::vector<const char*> Values() const {
        std::vector<const char*> values;
        for (std::size_t i = 0; i < Texts.size(); ++i)
            values.push_back(Types[i] == 0 ? nullptr : Texts[i].c_str());
        return values;
    }
    int Count() const { return int(Texts.size()); }
};

Postgres::Outgoing Postgres::Ready(std::string_view sql, const Bindings& bindings) {
    auto translated = _translations.find(sql);
    if (translated == _translations.end()) translated = _translations.emplace(sql, Translate(sql)).first;
    Outgoing outgoing{.Key = std::string(sql) + '\n', .Statement = &translated->second};
    for (const std::string& name : outgoing.Statement->Parameters) {
        const auto bound = std::ranges::find(bindings, name, &Bindings::value_type::first);
        if (bound == bindings.end())
            throw SqlError(SqlError::Kind::Other, "no value for the parameter " + name);
        outgoing.Types.push_back(TypeOf(bound->second));
        outgoing.Key += KindLetter(bound->second);
        outgoing.Texts.push_back(bound->second.index() == 0 ? std::string() : TextOf(bound->second));
    }
    for (const auto& [name, value] : bindings) {
        if (std::ranges::count(outgoing.Statement->Parameters, name) == 0)
            throw SqlError(SqlError::Kind::Other, "no parameter named " + name);
    }
    if (const auto prepared = _prepared.find(outgoing.Key); prepared != _prepared.end()) {
        outgoing.Name = prepared->second;
    } else if (_prepared.size() < MostPrepared) {
        outgoing.Name = "s" + std::to_string(_prepared.size());
        outgoing.IsNew = true;
    }
    return outgoing;
}

Postgres::Result Postgres::RunOnce(std::string_view sql, const Bindings& bindings) {
    ConnectAgainIfLost();
    return Send(sql, bindings, false);
}

Postgres::Result Postgres::Send(std::string_view sql, const Bindings& bindings, bool commit) {
    for (bool first = true;; first = false) {
        const bool begin = std::exchange(_beginPending, false);
        const Outgoing statement = Ready(sql, bindings);
        if (!begin && !commit) {
            const auto values = statement.Values();
            if (statement.Name.empty()) {
                return Check(PQexecParams(_connection, statement.Statement->Text.c_str(), statement.Count(),
                                          statement.Types.data(), values.data(), nullptr, nullptr, 0));
            }
            if (statement.IsNew) {
                Check(PQprepare(_connection, statement.Name.c_str(), statement.Statement->Text.c_str(),
                                statement.Count(), statement.Types.data()));
                _prepared.emplace(statement.Key, statement.Name);
            }
            return Check(PQexecPrepared(_connection, statement.Name.c_str(), statement.Count(), values.data(),
                                        nullptr, nullptr, 0));
        }
        std::vector<Result> results = SendTogether(statement, begin, commit);
        std::size_t next = 0;
        // Fewer results than statements sent come from a connection that failed.
        const auto take = [&] { return next < results.size() ? results[next++].release() : nullptr; };
        if (begin) {
            try {
                Check(take(), 0);
            } catch (const SqlError&) {
                // A connection that the database closed since the last statement shows only now. Nothing has
                // run on it yet, so the transaction may begin on a new one.
                if (!first || (PQstatus(_connection) == CONNECTION_OK && !_isLost)) throw;
                _inTransaction = false;
                ConnectAgainIfLost();
                _beginPending = _inTransaction = true;
                continue;
            }
        }
        if (statement.IsNew) {
            Check(take(), 0);
            _prepared.emplace(statement.Key, statement.Name);
        }
        Result result = Check(take(), 0);
        return commit ? Check(take(), 0) : std::move(result);
    }
}

std::vector<Postgres::Result> Postgres::SendTogether(const Outgoing& statement, bool begin, bool commit) {
    roundTrips.fetch_add(1, std::memory_order_relaxed);
    std::vector<Result> results;
    bool sent = PQenterPipelineMode(_connection) == 1;
    const auto send = [&](const char* text) {
        sent = sent && PQsendQueryParams(_connection, text, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
    };
    if (begin) send(BeginText());
    const auto values = statement.Values();
    const char* text = statement.Statement->Text.c_str();
    if (statement.Name.empty()) {
        sent = sent && PQsendQueryParams(_connection, text, statement.Count(), statement.Types.data(),
                                         values.data(), nullptr, nullptr, 0) == 1;
    } else {
        if (statement.IsNew) {
            sent = sent && PQsendPrepare(_connection, statement.Name.c_str(), text, statement.Count(),
                                         statement.Types.data()) == 1;
        }
        sent = sent && PQsendQueryPrepared(_connection, statement.Name.c_str(), statement.Count(),
                                           values.data(), nullptr, nullptr, 0) == 1;
    }
    if (commit) send("COMMIT");
    sent = sent && PQpipelineSync(_connection) == 1;
    // Each statement's result is followed by a null, and the last by the sync's. Two nulls in a row, or one
    // from a connection that failed, mean that nothing more will come.
    for (int nulls = 0; sent;) {
        pg_result* result = PQgetResult(_connection);
        if (!result) {
            if (++nulls > 1 || PQstatus(_connection) != CONNECTION_OK) break;
            continue;
        }
        nulls = 0;
        if (PQresultStatus(result) == PGRES_PIPELINE_SYNC) {
            PQclear(result);
            break;
        }
        results.emplace_back(result);
    }
    // A connection left in pipeline mode is of no more use: it is made again before the next transaction.
    if (PQexitPipelineMode(_connection) != 1) _isLost = true;
    return results;
}

const char* Postgres::BeginText() const {
    return _isolation == Isolation::Serializable ? "BEGIN ISOLATION LEVEL SERIALIZABLE" : "BEGIN READ WRITE";
}

void Postgres::SendBeginIfPending() {
    if (!std::exchange(_beginPending, false)) return;
    try {
        Check(PQexec(_connection, BeginText()));
    } catch (const SqlError&) {
        // As in `Send`.
        if (PQstatus(_connection) == CONNECTION_OK && !_isLost) throw;
        _inTransaction = false;
        ConnectAgainIfLost();
        _inTransaction = true;
        Check(PQexec(_connection, BeginText()));
    }
}

std::int64_t Postgres::LastInsertedRow() {
    return QueryInteger("SELECT lastval()").value_or(0);
}

void Postgres::ConnectAgainIfLost() {
    // A connection lost between transactions is made again; within one, the transaction is lost with it.
    if ((_isLost || PQstatus(_connection) != CONNECTION_OK) && !_inTransaction) {
        if (PQpipelineStatus(_connection) == PQ_PIPELINE_OFF) {
            PQreset(_connection);
        } else {
            // Left in pipeline mode by an exchange that failed halfway.
            PQfinish(_connection);
            _connection = PQconnectdb(_address.c_str());
        }
        Connect();
    }
}

void Postgres::Begin() {
    ConnectAgainIfLost();
    _undoneBy.reset();
    _atCommit.reset();
    // Sent with the first statement.
    _beginPending = _inTransaction = true;
}

void Postgres::ExecuteAtCommit(std::string_view sql, SqlParameters parameters) {
    if (!_inTransaction || _atCommit) {
        SqlConnection::ExecuteAtCommit(sql, parameters);
        return;
    }
    Bindings bindings;
    for (const SqlParameter& parameter : parameters) bindings.emplace_back(parameter.Name, parameter.Value);
    _atCommit.emplace(std::string(sql), std::move(bindings));
}

void Postgres::Commit() {
    auto atCommit = std::exchange(_atCommit, std::nullopt);
    if (!atCommit && std::exchange(_beginPending, false)) {
        // Nothing was sent, so there is nothing to commit.
        _inTransaction = false;
        return;
    }
    const Result result =
        atCommit ? Send(atCommit->first, atCommit->second, true) : Check(PQexec(_connection, "COMMIT"));
    // Answered, the transaction is over, even when the connection was found closed just after the answer
    // and so could not say so: still counted as in a transaction, it would take the next for a nested one
    // and never connect again.
    _inTransaction = false;
    // The server answers a commit of a transaction that an error has undone with a rollback.
    if (std::strcmp(PQcmdStatus(result.get()), "COMMIT") != 0) {
        throw _undoneBy.value_or(SqlError(SqlError::Kind::Other, "The transaction was undone."));
    }
}

void Postgres::Rollback() {
    // The transaction is over however this ends. A connection that is found lost only here, by the rollback
    // itself, is made again at the next statement, as one lost between transactions is; it would otherwise
    // count as lost within a transaction for good, and refuse every statement after it.
    _atCommit.reset();
    _inTransaction = false;
    if (std::exchange(_beginPending, false)) return;
    if (_isLost || PQstatus(_connection) != CONNECTION_OK) return;
    try {
        ExecuteScript("ROLLBACK");
    } catch (const SqlError&) {
        // Whatever the connection says of itself after a rollback that failed, it is made again at the next
        // statement rather than taken to be in a transaction for good.
        _inTransaction = false;
        _isLost = true;
        throw;
    }
}

void Postgres::Listen(std::string_view channel) {
    ExecuteScript("LISTEN " + Quote(channel));
}

std::vector<std::string> Postgres::AwaitNotifications(std::chrono::milliseconds timeout) {
    std::vector<std::string> payloads;
    const auto take = [&] {
        while (PGnotify* notification = PQnotifies(_connection)) {
            payloads.emplace_back(notification->extra);
            PQfreemem(notification);
        }
    };
    // Some may have come along with the answer to a statement.
    take();
    if (!payloads.empty()) return payloads;
    pollfd socket{.fd = PQsocket(_connection), .events = POLLIN};
    const int ready = socket.fd < 0 ? -1 : poll(&socket, 1, int(timeout.count()));
    if ((ready < 0 && errno != EINTR) || (ready > 0 && !PQconsumeInput(_connection))) {
        throw SqlError(SqlError::Kind::Other,
                       std::string("The connection to the database is lost: ") + PQerrorMessage(_connection));
    }
    take();
    return payloads;
}

int Postgres::SchemaVersion() {
    if (QueryInteger("SELECT count(*) FROM pg_tables WHERE schemaname = current_schema() AND "
                     "tablename = 'pelvar_schema'") == 0)
        return 0;
    return int(QueryInteger("SELECT version FROM pelvar_schema").value_or(0));
}

void Postgres::SetSchemaVersion(int version) {
    // Also counts the writes that the servers are to notice.
    ExecuteScript(
        "CREATE TABLE IF NOT EXISTS pelvar_schema (version INTEGER NOT NULL, outside_writes BIGINT NOT "
        "NULL); "
        "INSERT INTO pelvar_schema SELECT 0, 0 WHERE NOT EXISTS (SELECT 1 FROM pelvar_schema); "
        "UPDATE pelvar_schema SET version = " +
        std::to_string(version));
}

std::int64_t Postgres::OutsideWrites() {
    return QueryInteger("SELECT outside_writes FROM pelvar_schema").value_or(0);
}

void Postgres::MarkOutsideWrite() {
    Execute("UPDATE pelvar_schema SET outside_writes = outside_writes + 1");
}

}  // namespace base
