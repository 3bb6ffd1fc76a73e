#include "server/store/Store.h"

#include <chrono>
#include <random>

#include "base/Postgres.h"
#include "base/Sqlite.h"
#include "protocol/tree/Nodes.h"
#include "server/store/Schema.h"

namespace server {
namespace {

std::filesystem::path PrepareFolder(const std::filesystem::path& folder) {
    if (std::filesystem::create_directories(folder)) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    }
    return folder / "pelvar.db";
}

std::unique_ptr<base::SqlConnection> Connect(const server::Settings& settings) {
    // The mail stays in the data folder, and beside a SQLite file the pictures too.
    const auto file = PrepareFolder(settings.DataFolder);
    if (!settings.Database.empty()) return std::make_unique<base::Postgres>(settings.Database);
    auto sqlite = std::make_unique<base::Sqlite>(file);
    Store::Tune(*sqlite);
    // Other processes write the file too, and a busy server's store thread would otherwise keep it from them.
    if (settings.SharesDatabase || settings.LogsChanges) sqlite->TakeTurns();
    return sqlite;
}

bool IsInGameData(std::string_view path) {
    return path == protocol::tree::GameData || path.starts_with(std::string(protocol::tree::GameData) + '/');
}

std::int64_t SystemMilliseconds() {
    return std::chrono::system_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
}

/// Small enough that a peer's number can carry it in its upper half.
std::int64_t NewWriter() {
    std::random_device random;
    return std::uniform_int_distribution<std::int64_t>(1, (1 << 30) - 1)(random);
}

/// Sets a flag for as long as it lives.
struct Raised {
    explicit Raised(bool& flag) : Flag(flag) { Flag = true; }
    ~Raised() { Flag = false; }
    bool& Flag;
};

}  // namespace

void Store::Tune(base::Sqlite& sqlite) {
    sqlite.ExecuteScript("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON");
    // What a transaction within a group needs to roll back alone would otherwise go to a file.
    sqlite.ExecuteScript("PRAGMA temp_store = MEMORY");
    // Pages read again are taken from memory rather than asked of the system, which a large world's reads
    // otherwise spend much of their time on.
    sqlite.ExecuteScript("PRAGMA cache_size = -65536");
}

Store::Store(server::Settings settings) : Store(std::move(settings), NewWriter()) {}

Store::Store(server::Settings settings, std::int64_t writer)
    : _connection(Connect(settings)), Settings(std::move(settings)), Writer(writer), Sql(*_connection) {
    CreateSchema();
    NoticeOutsideChanges();
}

void Store::CreateSchema() {
    const Schema& schema = Schema::Of(Sql.Engine());
    // Servers that start together on a new database would otherwise each create the tables. The lock is
    // taken before the transaction, which then sees what the one before it made; a failure ends the
    // connection, and the lock with it.
    const bool shared = Sql.Engine() == base::SqlEngine::Postgres;
    if (shared) Sql.Execute("SELECT pg_advisory_lock(7170)");
    Transact([&] {
        int version = Sql.SchemaVersion();
        if (version == Schema::Version) return;
        if (version < 0 || version > Schema::Version)
            throw std::runtime_error("The data folder was written by another version of the server.");
        if (version == 0) {
            Sql.ExecuteScript(schema.First);
            version = 1;
        }
        const bool hadNoTexts = version < Schema::KeptTexts;
        for (; version < Schema::Version; ++version) Sql.ExecuteScript(schema.Upgrades[version - 1]);
        if (hadNoTexts) Tree.KeepAllTexts();
        Sql.SetSchemaVersion(Schema::Version);
    });
    if (shared) Sql.Execute("SELECT pg_advisory_unlock(7170)");
}

JDateTime Store::Now() const {
    if (Settings.Clock) return {Settings.Clock()};
    return {std::chrono::system_clock::now().time_since_epoch() / std::chrono::milliseconds(1)};
}

void Store::Transact(const std::function<void()>& work) {
    if (_isTransacting) throw std::logic_error("A transaction is already running.");
    RequireGroupIntact();
    for (base::ConflictRetry retry;;) {
        // Anything still here is left over from a transaction that was rolled back.
        _effects = {};
        Tree.TakeChangedPaths();
        try {
            const Raised transacting(_isTransacting);
            base::SqlTransaction transaction(Sql);
            work();
            if (std::ranges::any_of(Tree.ChangedPaths(), IsInGameData)) AnnounceOutsideChanges();
            // In the same transaction, so that the row commits with the changes.
            if (LogsChanges()) {
                _effects.ChangedPaths = Tree.ChangedPaths();
                Log(_effects, transaction);
            }
            transaction.Commit();
            break;
        } catch (const base::SqlError& error) {
            if (IsGroupLost()) _isGroupLostToFullDisk = error.GetKind() == base::SqlError::Kind::Full;
            if (!error.IsConflict() || _isGrouping) throw;
            if (_putOff) {
                const auto pause = std::exchange(_putOff, nullptr)->NextPause();
                if (!pause) throw;
                throw PutOff{std::chrono::steady_clock::now() + *pause};
            }
            if (!retry.Pause()) throw;
        }
    }
    _putOff = nullptr;

    Effects effects = std::exchange(_effects, {});
    effects.ChangedPaths = Tree.TakeChangedPaths();
    if (std::ranges::count(effects.ChangedPaths, protocol::tree::GameData) != 0) ForgetGameData();
    if (OnCommitted) OnCommitted(effects);
}

void Store::Group(const std::function<void()>& work) {
    // A conflict with another server would undo the whole group, so there each transaction commits alone.
    if (!GroupsCommits()) {
        work();
        return;
    }
    base::SqlTransaction transaction(Sql);
    const Raised grouping(_isGrouping);
    _isGroupLostToFullDisk = false;
    work();
    RequireGroupIntact();
    transaction.Commit();
}

void Store::RequireGroupIntact() const {
    if (!IsGroupLost()) return;
    constexpr auto Undone = "A failed write has undone the transactions before it.";
    // So that each call of the group is told why, as the one that failed is.
    if (_isGroupLostToFullDisk) throw base::SqlError(base::SqlError::Kind::Full, Undone);
    throw std::runtime_error(Undone);
}

void Store::Push(std::string userId, protocol::PushMessage message) {
    _effects.Pushes.emplace_back(std::move(userId), std::move(message));
}

void Store::RecheckSockets(std::string userId) {
    _effects.UsersWithRevokedKeys.push_back(std::move(userId));
}

const Catalogue& Store::GameData() {
    if (_gameData) return *_gameData;
    _gameData = Tree.Read<Catalogue>(protocol::tree::GameData);
    if (_staleGameData)
        _formerStakes.Replace(*std::exchange(_staleGameData, std::nullopt), *_gameData, Now());
    return *_gameData;
}

std::optional<FormerStakes::Stake> Store::FormerStake(const std::string& tierId, int price) {
    GameData();
    return _formerStakes.Find(tierId, price, Now());
}

void Store::ForgetGameData() {
    if (_gameData) _staleGameData = std::move(_gameData);
    _gameData.reset();
}

std::map<std::string, std::string> Store::Configuration() {
    std::map<std::string, std::string> values;
    for (auto row = Sql.Query("SELECT key, value FROM configuration"); row.Step();)
        values[row.Text(0)] = row.Text(1);
    return values;
}

void Store::Log(const Effects& effects, base::SqlTransaction& transaction) {
    Effects logged = effects;
    logged.ByOperator = !Settings.SharesDatabase;
    if (logged.ChangedPaths.empty() && logged.Pushes.empty() && logged.UsersWithRevokedKeys.empty() &&
        !logged.ByOperator)
        return;
    // The row's number is taken here, and not in the order of the commits: `ChangeFeed` tells how the
    // followers keep each path's changes in order all the same, with no lock that every commit would wait
    // for. On PostgreSQL it goes with the commit, in one round trip.
    transaction.ExecuteAtCommit(
        "INSERT INTO changes (writer, time, effects) VALUES (:writer, :time, :effects)",
        {{":writer", Writer}, {":time", SystemMilliseconds()}, {":effects", ChangeFeed::Format(logged)}});
}

ChangeFeed Store::OpenFeed() const {
    if (Sql.Engine() == base::SqlEngine::Postgres) {
        return {std::make_unique<base::Postgres>(Settings.Database, base::Postgres::Isolation::ReadOnly),
                Writer};
    }
    auto sqlite = std::make_unique<base::Sqlite>(Settings.DataFolder / "pelvar.db");
    // It trims the log, beside the writers of every server.
    sqlite->TakeTurns();
    return {std::move(sqlite), Writer};
}

std::unique_ptr<base::SqlConnection> Store::OpenProbe() const {
    if (Sql.Engine() == base::SqlEngine::Postgres)
        return std::make_unique<base::Postgres>(Settings.Database, base::Postgres::Isolation::ReadOnly);
    return std::make_unique<base::Sqlite>(Settings.DataFolder / "pelvar.db");
}

void Store::Heard(const Effects& effects) {
    if (effects.ByOperator || std::ranges::count(effects.ChangedPaths, protocol::tree::GameData) != 0)
        ForgetGameData();
}

bool Store::NoticeOutsideChanges() {
    const auto version = Sql.OutsideWrites();
    if (std::exchange(_dataVersion, version) == version) return false;
    ForgetGameData();
    return true;
}

}  // namespace server
