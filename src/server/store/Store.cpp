#include "server/store/Store.h"

#include <chrono>
#include <random>

namespace server {
namespace {

constexpr int SchemaVersion = 4;

// Times are milliseconds since 1970. What belongs to an account goes with it.
constexpr const char* Schema = R"sql(
    -- The JSON tree: a row for each node, whose value is null if it has children.
    CREATE TABLE nodes (parent TEXT, key TEXT, number INTEGER NOT NULL, priority REAL, value TEXT,
                        PRIMARY KEY (parent, key)) WITHOUT ROWID;
    CREATE INDEX nodes_in_order ON nodes (parent, priority, number, key);
    CREATE TABLE configuration (key TEXT PRIMARY KEY, value TEXT NOT NULL);
    CREATE TABLE jobs (name TEXT PRIMARY KEY, period INTEGER NOT NULL);

    CREATE TABLE accounts (user TEXT PRIMARY KEY, name TEXT NOT NULL, created INTEGER NOT NULL);
    CREATE TABLE identities (provider TEXT, subject TEXT, user TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
                             details TEXT NOT NULL, password TEXT NOT NULL,
                             PRIMARY KEY (provider, subject), UNIQUE (user, provider));
    CREATE TABLE secrets (hash TEXT PRIMARY KEY, kind INTEGER NOT NULL, expires INTEGER NOT NULL, parent TEXT NOT NULL,
                          user TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE) WITHOUT ROWID;
    CREATE INDEX secrets_by_user ON secrets (user);
    CREATE TABLE disconnect_writes (user TEXT REFERENCES accounts ON DELETE CASCADE, path TEXT, value TEXT NOT NULL,
                                    peer INTEGER NOT NULL, PRIMARY KEY (user, path)) WITHOUT ROWID;
    CREATE TABLE bans (kind INTEGER, subject TEXT, until INTEGER, reason TEXT NOT NULL, PRIMARY KEY (kind, subject));

    CREATE TABLE players (user TEXT PRIMARY KEY REFERENCES accounts ON DELETE CASCADE, inventory TEXT NOT NULL);
    CREATE TABLE ledger (id INTEGER PRIMARY KEY, user TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
                         time INTEGER NOT NULL, amount INTEGER NOT NULL, reason TEXT NOT NULL);
    CREATE INDEX ledger_by_user ON ledger (user);
    -- Each player's latest match.
    CREATE TABLE entries (user TEXT PRIMARY KEY REFERENCES accounts ON DELETE CASCADE, entry TEXT NOT NULL) WITHOUT ROWID;
    -- What a player may do only once.
    CREATE TABLE claims (user TEXT REFERENCES accounts ON DELETE CASCADE, claim TEXT,
                         PRIMARY KEY (user, claim)) WITHOUT ROWID;
    -- Answers kept for retries.
    CREATE TABLE replies (user TEXT REFERENCES accounts ON DELETE CASCADE, key TEXT, time INTEGER NOT NULL,
                          status INTEGER NOT NULL, body TEXT NOT NULL, PRIMARY KEY (user, key)) WITHOUT ROWID;
    -- These outlive their account, so that a receipt cannot be used again by a new one.
    CREATE TABLE purchases (receipt TEXT PRIMARY KEY, user TEXT NOT NULL, product TEXT NOT NULL, time INTEGER NOT NULL);
    CREATE TABLE coupons (code TEXT PRIMARY KEY COLLATE NOCASE, coupon TEXT NOT NULL);
    CREATE TABLE reports (id INTEGER PRIMARY KEY, time INTEGER NOT NULL, form TEXT NOT NULL, fields TEXT NOT NULL);
)sql";

/// What each version adds to the one before it.
constexpr const char* Upgrades[] = {
    // 2: the transactions that the sandbox issued, whether they have been credited or not.
    R"sql(
    CREATE TABLE sandbox_payments (transaction_id TEXT PRIMARY KEY, user TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
                                   product TEXT NOT NULL, time INTEGER NOT NULL) WITHOUT ROWID;
)sql",
    // 3: referrals, which outlive their account, so that deleting it does not free a place in a day's count.
    R"sql(
    CREATE TABLE IF NOT EXISTS referrals (user TEXT PRIMARY KEY, referrer TEXT NOT NULL, time INTEGER NOT NULL,
                            paid INTEGER NOT NULL);
    CREATE INDEX IF NOT EXISTS referrals_by_referrer ON referrals (referrer, time);
)sql",
    // 4: what each transaction changed, for the other servers on the same database; and those servers.
    R"sql(
    CREATE TABLE IF NOT EXISTS changes (sequence INTEGER PRIMARY KEY AUTOINCREMENT, writer INTEGER NOT NULL,
                                        time INTEGER NOT NULL, effects TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS servers (id INTEGER PRIMARY KEY, address TEXT NOT NULL, seen INTEGER NOT NULL);
    -- What the rooms of those servers tell the others: the room that each user sits in, or left last, and the
    -- winners that each room's matches have paid.
    CREATE TABLE IF NOT EXISTS sittings (user TEXT PRIMARY KEY REFERENCES accounts ON DELETE CASCADE,
                                         room TEXT NOT NULL, seats INTEGER NOT NULL, game_type INTEGER,
                                         left_at INTEGER) WITHOUT ROWID;
    CREATE TABLE IF NOT EXISTS room_winners (room TEXT, user TEXT REFERENCES accounts ON DELETE CASCADE,
                                             entered INTEGER NOT NULL, first_paid INTEGER NOT NULL,
                                             PRIMARY KEY (room, user)) WITHOUT ROWID;
    -- The rooms that each of them holds, so that the others list them and send their joiners there.
    CREATE TABLE IF NOT EXISTS rooms (server INTEGER, version TEXT, lobby TEXT, name TEXT, info TEXT NOT NULL,
                                      PRIMARY KEY (server, version, lobby, name)) WITHOUT ROWID;
)sql",
};
static_assert(std::size(Upgrades) == SchemaVersion - 1);

std::filesystem::path PrepareFolder(const std::filesystem::path& folder) {
    if (std::filesystem::create_directories(folder)) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    }
    return folder / "pelvar.db";
}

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

Store::Store(server::Settings settings)
    : Settings(std::move(settings)), Writer(NewWriter()), Sql(PrepareFolder(Settings.DataFolder)) {
    Sql.ExecuteScript("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON");
    // What a transaction within a group needs to roll back alone would otherwise go to a file.
    Sql.ExecuteScript("PRAGMA temp_store = MEMORY");
    Transact([this] {
        auto version = Sql.QueryInteger("PRAGMA user_version").value_or(0);
        if (version == SchemaVersion) return;
        if (version < 0 || version > SchemaVersion)
            throw std::runtime_error("The data folder was written by another version of the server.");
        if (version == 0) {
            Sql.ExecuteScript(Schema);
            version = 1;
        }
        for (; version < SchemaVersion; ++version) Sql.ExecuteScript(Upgrades[version - 1]);
        Sql.ExecuteScript("PRAGMA user_version = " + std::to_string(SchemaVersion));
    });
    NoticeOutsideChanges();
    // What was logged before this process started is already in the tree.
    _followed = Sql.QueryInteger("SELECT max(sequence) FROM changes").value_or(0);
}

JDateTime Store::Now() const {
    if (Settings.Clock) return {Settings.Clock()};
    return {std::chrono::system_clock::now().time_since_epoch() / std::chrono::milliseconds(1)};
}

void Store::Transact(const std::function<void()>& work) {
    if (_isTransacting) throw std::logic_error("A transaction is already running.");
    RequireGroupIntact();
    // Anything still here is left over from a transaction that was rolled back.
    _effects = {};
    Tree.TakeChangedPaths();

    {
        const Raised transacting(_isTransacting);
        base::SqlTransaction transaction(Sql);
        work();
        _effects.ChangedPaths = Tree.TakeChangedPaths();
        // In the same transaction, so that the log's order is that of the commits.
        if (LogsChanges()) Log(_effects);
        transaction.Commit();
    }

    Effects effects = std::exchange(_effects, {});
    if (std::ranges::count(effects.ChangedPaths, "GameData") != 0) ForgetGameData();
    if (OnCommitted) OnCommitted(effects);
}

void Store::Group(const std::function<void()>& work) {
    base::SqlTransaction transaction(Sql);
    const Raised grouping(_isGrouping);
    work();
    RequireGroupIntact();
    transaction.Commit();
}

void Store::RequireGroupIntact() const {
    if (IsGroupLost()) throw std::runtime_error("A failed write has undone the transactions before it.");
}

void Store::Push(std::string userId, protocol::PushMessage message) {
    _effects.Pushes.emplace_back(std::move(userId), std::move(message));
}

void Store::RecheckSockets(std::string userId) {
    _effects.UsersWithRevokedKeys.push_back(std::move(userId));
}

const Catalogue& Store::GameData() {
    if (_gameData) return *_gameData;
    _gameData = Tree.Read<Catalogue>("GameData");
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

void Store::Log(const Effects& effects) {
    LoggedEffects logged{.Paths = effects.ChangedPaths,
                         .Revoked = effects.UsersWithRevokedKeys,
                         .ByOperator = !Settings.SharesDatabase};
    for (const auto& [user, message] : effects.Pushes) logged.Pushes.push_back({user, message});
    if (logged.Paths.empty() && logged.Pushes.empty() && logged.Revoked.empty() && !logged.ByOperator) return;
    Sql.Execute("INSERT INTO changes (writer, time, effects) VALUES (:writer, :time, :effects)",
                {{":writer", Writer}, {":time", SystemMilliseconds()}, {":effects", base::ToJson(logged)}});
}

std::vector<Effects> Store::TakeOthersEffects() {
    std::vector<Effects> taken;
    for (auto row = Sql.Query("SELECT sequence, writer, effects FROM changes WHERE sequence > :followed "
                              "ORDER BY sequence",
                              {{":followed", _followed}});
         row.Step();) {
        _followed = row.Integer(0);
        if (row.Integer(1) == Writer) continue;
        const auto logged = base::FromJson<LoggedEffects>(row.Text(2));
        if (!logged) continue;
        Effects& effects = taken.emplace_back();
        effects.ChangedPaths = logged->Paths;
        for (const LoggedPush& push : logged->Pushes) effects.Pushes.emplace_back(push.User, push.Message);
        effects.UsersWithRevokedKeys = logged->Revoked;
        effects.ByOperator = logged->ByOperator;
        if (effects.ByOperator || std::ranges::count(effects.ChangedPaths, "GameData") != 0) ForgetGameData();
    }
    return taken;
}

void Store::TrimLog() {
    _logEnds.push_back(_followed);
    if (_logEnds.size() <= LogSeconds) return;
    Sql.Execute("DELETE FROM changes WHERE sequence <= :end", {{":end", _logEnds.front()}});
    _logEnds.pop_front();
}

bool Store::NoticeOutsideChanges() {
    const auto version = Sql.QueryInteger("PRAGMA data_version");
    if (std::exchange(_dataVersion, version) == version) return false;
    ForgetGameData();
    return true;
}

}  // namespace server
