#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/SqlConnection.h"
#include "protocol/Push.h"
#include "protocol/tree/Boards.h"
#include "protocol/tree/Path.h"
#include "protocol/tree/Tournaments.h"
#include "records/JDateTime.h"
#include "server/Refusal.h"
#include "server/Settings.h"
#include "server/database/Tree.h"
#include "server/store/Catalogue.h"
#include "server/store/ChangeFeed.h"
#include "server/store/Effects.h"
#include "server/store/FormerStakes.h"

namespace base {
class Sqlite;
}  // namespace base

namespace server {

using Pelvar::JDateTime;

/// The server's data: a SQLite file in its data folder, or a PostgreSQL database that several servers may
/// share. The operator's commands open it too, also while the server runs.
class Store {
    /// Declared first, to be opened before what uses it.
    std::unique_ptr<base::SqlConnection> _connection;

public:
    explicit Store(server::Settings settings);
    /// The settings of a store's SQLite connection: its journal, its commits and its cache.
    static void Tune(base::Sqlite& sqlite);
    /// Another connection of the same process, which logs its changes under the same name.
    Store(server::Settings settings, std::int64_t writer);

    JDateTime Now() const;

    /// Runs the work as one transaction that is on disk when this returns. If it throws, nothing has changed.
    /// Transactions do not nest. The work runs again whole if another server's transaction got in its way,
    /// so it must change nothing outside the store but through `Push` and `RecheckSockets`.
    void Transact(const std::function<void()>& work);
    std::function<void(const Effects&)> OnCommitted;

    /// Thrown by `Transact` in place of a pause after a conflict, once `PutOffConflicts` has asked for it:
    /// the transaction is undone, and is to be run again at `Due` by whoever called for it. Not an exception
    /// of the standard's, so that nothing between takes it for an error.
    struct PutOff {
        std::chrono::steady_clock::time_point Due;
    };
    /// Has the next transaction that meets a conflict throw `PutOff` rather than pause this thread, until
    /// it is retried out of patience; with null, or once a transaction has committed, they pause again.
    void PutOffConflicts(base::ConflictRetry* retry) { _putOff = retry; }

    /// The transactions of the work share one commit (on PostgreSQL each commits alone). Each is announced as
    /// it ends, but is on disk only when this returns, so hold back what the clients are to hear. If this
    /// throws, none of them has happened.
    void Group(const std::function<void()>& work);
    /// Some errors, a full disk among them, undo the whole group. Its remaining transactions are then
    /// refused.
    bool IsGroupLost() const { return _isGrouping && !Sql.InTransaction(); }
    /// Whether `Group` shares a commit among its transactions.
    bool GroupsCommits() const { return Sql.Engine() != base::SqlEngine::Postgres; }

    /// Both take effect when the running transaction commits.
    void Push(std::string userId, protocol::PushMessage message);
    /// Signs out those whose key has been revoked.
    void RecheckSockets(std::string userId);

    const Catalogue& GameData();
    /// A stake that the table had until a few minutes ago, at that price.
    std::optional<FormerStakes::Stake> FormerStake(const std::string& tierId, int price);
    std::map<std::string, std::string> Configuration();
    /// True if another process has written since the last call; the game data is then read anew.
    bool NoticeOutsideChanges();
    /// Within a transaction: has the other servers' `NoticeOutsideChanges` see it once it has committed.
    /// Changes of the game data and bans are announced by themselves.
    void AnnounceOutsideChanges() { Sql.MarkOutsideWrite(); }

    /// Whether this store logs its changes for other processes, and whether it follows theirs.
    bool LogsChanges() const { return Settings.SharesDatabase || Settings.LogsChanges; }
    /// What other processes log from now on, read on a connection of its own.
    ChangeFeed OpenFeed() const;
    /// A connection of its own to the same database, for asking whether it can be reached without the store.
    std::unique_ptr<base::SqlConnection> OpenProbe() const;
    /// Of what another process has logged: the game data is read anew if it is among it.
    void Heard(const Effects& effects);

    const server::Settings Settings;
    /// Names this process in the log of changes, and among the servers.
    const std::int64_t Writer;
    base::SqlConnection& Sql;
    /// The boards keep each row's text, as they are read far more often than written.
    server::Tree Tree{
        Sql,
        {protocol::tree::Join({protocol::tree::boards::Leaderboards, "*"}),
         protocol::tree::Join({protocol::tree::boards::Leaderboards, protocol::tree::boards::PreviousWeek,
                               protocol::tree::boards::WeeklyCoins}),
         protocol::tree::Join({protocol::tree::tournaments::Tournaments, "*",
                               protocol::tree::tournaments::Leaderboards,
                               protocol::tree::tournaments::CurrentStandings})}};

private:
    void CreateSchema();
    void RequireGroupIntact() const;
    void ForgetGameData();
    void Log(const Effects& effects, base::SqlTransaction& transaction);

    base::ConflictRetry* _putOff = nullptr;
    bool _isTransacting = false;
    bool _isGrouping = false;
    /// Why the group was undone, when it was: the disk was full.
    bool _isGroupLostToFullDisk = false;
    Effects _effects;
    std::optional<Catalogue> _gameData;
    /// Forgotten, and not yet compared with what replaced it.
    std::optional<Catalogue> _staleGameData;
    FormerStakes _formerStakes;
    std::optional<std::int64_t> _dataVersion;
};

}  // namespace server
