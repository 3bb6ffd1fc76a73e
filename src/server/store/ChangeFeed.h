#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/SqlConnection.h"
#include "server/store/Effects.h"

namespace server {

/// Reads what the other processes on the database have logged, on a connection of its own, so that it can
/// run on a thread of its own beside the store's.
///
/// On PostgreSQL no lock puts the log's numbers in the order of the commits: a transaction takes its number
/// as it writes its row, and may commit after one that took a larger number. Each look therefore reads every
/// row of the transactions that had not all ended at the look before (those from the oldest one that was then
/// still running), and passes over the rows that it has already handed out. A transaction that changes what
/// another has changed starts only once the other has committed, so it is seen no earlier than the other, and
/// takes a larger number: handed out in the order of their numbers, each path's changes come in the order of
/// their commits. SQLite has one writer at a time, whose numbers are those of its commits.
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
    /// The rows that the look can see, in the order of their numbers, and where the next look may begin.
    struct Look {
        struct Row {
            std::int64_t Sequence;
            std::int64_t Transaction;
            std::string Effects;
        };
        std::vector<Row> Rows;
        std::int64_t Horizon;
    };
    Look LookAtLog();

    std::unique_ptr<base::SqlConnection> _connection;
    const std::int64_t _writer;
    const bool _isPostgres;
    /// On PostgreSQL, the oldest transaction that may still have rows to come; on SQLite the last number
    /// read.
    std::int64_t _horizon = 0;
    /// The rows at or past the horizon that have been handed out already, by transaction.
    std::set<std::pair<std::int64_t, std::int64_t>> _handedOut;
    /// The horizon at each of the last calls of `Trim`, the oldest first.
    std::deque<std::int64_t> _horizons;
};

}  // namespace server
