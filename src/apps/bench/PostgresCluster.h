#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace bench {

/// A database of a benchmark's own in the PostgreSQL cluster that PELVAR_TEST_DATABASE names (as
/// `scripts/with-postgres --durable` gives it), dropped when this goes. Throws when none is named.
class PostgresDatabase {
public:
    explicit PostgresDatabase(std::string_view kind = "server");
    ~PostgresDatabase();
    PostgresDatabase(const PostgresDatabase&) = delete;
    PostgresDatabase& operator=(const PostgresDatabase&) = delete;

    static bool IsGiven();
    const std::string& Address() const { return _address; }
    /// Whether the cluster's commits reach its disk, so whether the figures are those of durable commits.
    bool IsDurable() const;

    /// Fills a database of its own in the same cluster with pgbench's tables, and runs pgbench's clients for
    /// that long, each as a stake is: in a serializable transaction, read its own account, change its
    /// balance and add a row to the history. Returns the transactions a second.
    double PgbenchTransactionsPerSecond(int clients, std::chrono::seconds duration) const;

private:
    std::string _name;
    std::string _address;
};

}  // namespace bench
