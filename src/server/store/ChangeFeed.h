#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/SqlConnection.h"
#include "server/store/Effects.h"

namespace server {

/// Reads what the other processes on the database have logged, on a connection of its own, so that it can
/// run on a thread of its own beside the store's.
///
/// On PostgreSQL no lock puts the log's numbers in the order of the commits: a transaction takes its number
/// as it writes its row, and may commit after one that took a larger number. Each look therefore reads the
/// rows of the transactions that it is the first to see: those that were still running at the look before
/// (its snapshot's list of them), and those that had no id yet (from the first id that it had not given out).
/// Every other transaction had either ended before that look, which read its rows then, or had not written.
/// A transaction that changes what another has changed starts only once the other has committed, so it is
/// seen no earlier than the other, and takes a larger number: handed out in the order of their numbers,
/// each path's changes come in the order of their commits. SQLite has one writer at a time, whose numbers
/// are those of its commits.
class ChangeFeed {
public:
    /// Follows from what has committed by now. `writer` names this process in the log: its own changes are
    /// passed over.
    ChangeFeed(std::unique_ptr<base::SqlConnection> connection, std::int64_t writer);

    /// What the others have logged since the last call, each path's changes in the order of their commits.
    std::vector<Effects> Take();
    /// Call about once a second: forgets what was logged over a minute ago.
    void Trim();

    /// The text of a log's row.
    static std::string Format(const Effects& effects);

private:
    /// The rows that the look can see for the first time, in the order of their numbers, and its snapshot.
    struct Look {
        std::vector<std::string> Rows;
        /// On PostgreSQL the oldest transaction still running, or the next to come; on SQLite the last
        /// number.
        std::int64_t Horizon = 0;
        /// On PostgreSQL: the first transaction id not given out yet, and those still running, as a list.
        std::int64_t Next = 0;
        std::string Running;
    };
    Look LookAtLog();

    std::unique_ptr<base::SqlConnection> _connection;
    const std::int64_t _writer;
    const bool _isPostgres;
    /// What the last look saw.
    Look _last;
    /// The horizon at each of the last calls of `Trim`, the oldest first.
    std::deque<std::int64_t> _horizons;
};

}  // namespace server
