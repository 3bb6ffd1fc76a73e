/*
 * Keeps a local SQLite cache, with tables shared by all users and tables for the signed-in one.
 * Work enters through `Run`, which opens the file on first use, creates the tables that are needed
 * and starts over with a new file if the old one is damaged. `_hasSharedTables` and
 * `_preparedUser` record what has been prepared on the open connection, so they are reset whenever
 * it closes.
 */
#include "game/account/CacheFile.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/Extensions.h"

namespace Pelvar {
namespace {

constexpr int LifetimeHours = 6;

std::filesystem::path FilePath() {
    return Device::DataFolder() / "db-cache" / "Data";
}

/// Its columns are updated one by one, so the table always has its one row.
constexpr const char* AddLeaderboardRow =
    "INSERT INTO _leaderboars (WeeklyCoins, WeeklyWins, AllTimeWinningStreaks, AllTimeCoins) "
    "SELECT '', '', '', '' WHERE NOT EXISTS (SELECT 1 FROM _leaderboars)";

}  // namespace

CacheFile& CacheFile::Instance() {
    return World::Current().Service<CacheFile>();
}

// False if user tables are wanted with nobody signed in, or if the work failed. The work can run
// twice, the second time on an empty file, so it must bear being repeated.
bool CacheFile::Run(Tables tables, const Work& work) {
    if (tables == Tables::User && PelvarPlayer::UserId().empty()) return false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            Prepare(tables);
            work(*_connection);
            return true;
        } catch (const base::SqliteError& error) {
            Log::Error(fmt::format("[PelvarLocalDataBase]: {}", error.what()));
            // Only damage is worth a second attempt, because `Discard` removes its cause.
            if (!error.IsDamage()) break;
            Discard();
        }
    }
    return false;
}

void CacheFile::Prepare(Tables tables) {
    if (!_connection) {
        // Taking the error code keeps a failure here from throwing; opening the file then brings
        // it to light.
        std::error_code reportedByOpening;
        std::filesystem::create_directories(FilePath().parent_path(), reportedByOpening);
        _connection.emplace(FilePath());
    }
    if (!_hasSharedTables) CreateSharedTables();
    // Compares ids, so that a change of account prepares the tables of the new user.
    if (tables == Tables::User && _preparedUser != PelvarPlayer::UserId()) CreateUserTables();
}

void CacheFile::CreateSharedTables() {
    base::SqlTransaction transaction(*_connection);
    _connection->ExecuteScript(R"(
        CREATE TABLE IF NOT EXISTS [_gamedata] ([Data] TEXT NOT NULL);
        CREATE TABLE IF NOT EXISTS [_leaderboars] (
            [WeeklyCoins] TEXT, [WeeklyWins] TEXT, [AllTimeWinningStreaks] TEXT, [AllTimeCoins] TEXT);
        CREATE TABLE IF NOT EXISTS [_expiration] ([Timestamp] NUMERIC NOT NULL UNIQUE);
        INSERT INTO _gamedata (Data) SELECT '' WHERE NOT EXISTS (SELECT 1 FROM _gamedata))");
    _connection->Execute(AddLeaderboardRow);
    const auto stored =
        _connection->QueryInteger("SELECT Timestamp FROM _expiration ORDER BY Timestamp DESC LIMIT 1");
    // The stored time carries the age of the cache over a restart. A new file starts counting now.
    if (stored) {
        _lastEmptied = {*stored};
    } else {
        WriteExpiry();
    }
    transaction.Commit();
    // Set after the commit: if a statement throws, the next `Run` prepares the tables again.
    _hasSharedTables = true;
}

void CacheFile::CreateUserTables() {
    using Extensions::ToSQLUserTableName;
    base::SqlTransaction transaction(*_connection);
    _connection->ExecuteScript(fmt::format(R"(
        CREATE TABLE IF NOT EXISTS {} ([UserId] TEXT UNIQUE NOT NULL PRIMARY KEY, [Profile] TEXT NULL);
        CREATE TABLE IF NOT EXISTS {} ([UserId] TEXT UNIQUE NOT NULL PRIMARY KEY, [UserInfo] TEXT NULL);
        CREATE TABLE IF NOT EXISTS {} (
            [UserId] TEXT UNIQUE NOT NULL PRIMARY KEY, [Timestamp] NUMERIC NOT NULL, [Message] TEXT,
            [Unread] BOOLEAN, [DisplayName] TEXT, [AvatarURL] TEXT);
        CREATE TABLE IF NOT EXISTS {} (
            [UserId] TEXT NOT NULL, [SenderId] TEXT NOT NULL, [Timestamp] NUMERIC NOT NULL, [Message] TEXT))",
                                           ToSQLUserTableName("miniprofiles"),
                                           ToSQLUserTableName("userinfos"), ToSQLUserTableName("chats"),
                                           ToSQLUserTableName("messages")));
    transaction.Commit();
    _preparedUser = PelvarPlayer::UserId();
}

bool CacheFile::IsExpired() const {
    // Until the shared tables are prepared the stored time is unknown, so nothing counts as
    // expired. Emptied at 10:00, the cache expires just after 16:00.
    return _hasSharedTables && JDateTime::Now() > _lastEmptied.AddHours(LifetimeHours);
}

void CacheFile::Empty() {
    // Table by table, so that one that fails does not keep the others.
    Run(Tables::Shared, [](base::Sqlite& db) {
        db.Execute("DELETE FROM " + Extensions::ToSQLGameTableName("leaderboars"));
        db.Execute(AddLeaderboardRow);
    });
    // Chats and messages are not in this list and survive. With nobody signed in, `Run` skips both
    // tables.
    for (const char* table : {"miniprofiles", "userinfos"}) {
        Run(Tables::User, [table](base::Sqlite& db) {
            db.Execute("DELETE FROM " + Extensions::ToSQLUserTableName(table));
        });
    }
    // Runs even if a table above failed, so the next six hours start in any case.
    Run(Tables::Shared, [this](base::Sqlite&) { WriteExpiry(); });
}

// Needs an open connection. Deleting first keeps the table at one row.
void CacheFile::WriteExpiry() {
    _lastEmptied = JDateTime::Now();
    _connection->Execute("DELETE FROM _expiration");
    _connection->Execute("INSERT INTO _expiration VALUES (@Timestamp)", {{"@Timestamp", _lastEmptied.value}});
}

void CacheFile::Close() {
    _connection.reset();
    _hasSharedTables = false;
    _preparedUser.clear();
}

void CacheFile::Discard() {
    // The connection has to let go of the file first; some systems refuse to delete an open one.
    Close();
    std::error_code reportedByOpening;
    // SQLite keeps unfinished changes in these side files, and a leftover one could be applied to
    // the new database. Files that do not exist are passed over through the error code.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        std::filesystem::remove(FilePath() += suffix, reportedByOpening);
}

}  // namespace Pelvar
