/*
 * Gives a benchmark a PostgreSQL database of its own for as long as the object lives, in the
 * cluster that an environment variable names. Creating and dropping go through the cluster's
 * address, other work through the new database's. The pgbench measure makes a second such
 * database, runs the external program twice through Output, to fill the tables and then to load
 * them, and reads the rate from the printed report.
 */
#include "apps/bench/PostgresCluster.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>
#include <vector>

#include "base/Postgres.h"
#include "base/TemporaryFolder.h"

namespace bench {
namespace {

std::string Cluster() {
    const char* address = std::getenv("PELVAR_TEST_DATABASE");
    if (!address || !*address)
        throw std::runtime_error("PELVAR_TEST_DATABASE names no PostgreSQL cluster (scripts/with-postgres).");
    return address;
}

// The process id and a random number keep simultaneous runs apart. The name goes into SQL
// unquoted, so `kind` must suit a plain lower-case identifier.
std::string NewName(std::string_view kind) {
    return fmt::format("bench_{}_{}_{}", kind, getpid(), std::random_device()());
}

/// A stake's work in pgbench's tables: each client has an account of its own, as each player has.
constexpr std::string_view Stake = R"(\set aid :client_id + 1
\set delta random(-5000, 5000)
BEGIN;
SELECT abalance FROM pgbench_accounts WHERE aid = :aid;
UPDATE pgbench_accounts SET abalance = abalance + :delta WHERE aid = :aid;
INSERT INTO pgbench_history (tid, bid, aid, delta, mtime) VALUES (1, 1, :aid, :delta, CURRENT_TIMESTAMP);
END;
)";

/// Runs a program found on the path with these arguments, without a shell, and gives what it printed.
std::string Output(std::vector<std::string> arguments, const std::vector<std::string>& extraEnvironment) {
    // The pointers refer into the strings, so neither list of strings may change once its pointers
    // are taken.
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    // The extra variables stand before the inherited ones, because a lookup normally takes the
    // first match.
    std::vector<std::string> variables(extraEnvironment);
    for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
    std::vector<char*> environment;
    for (std::string& variable : variables) environment.push_back(variable.data());
    environment.push_back(nullptr);

    int ends[2];
    // Close-on-exec keeps the pipe's own descriptors out of the child; the copies made by dup2
    // stay open there.
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t streams;
    posix_spawn_file_actions_init(&streams);
    posix_spawn_file_actions_adddup2(&streams, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&streams, ends[1], STDERR_FILENO);
    pid_t child = 0;
    const int failure =
        posix_spawnp(&child, pointers[0], &streams, nullptr, pointers.data(), environment.data());
    posix_spawn_file_actions_destroy(&streams);
    // While the parent held this end open, the read loop below would never see the end of the
    // output.
    close(ends[1]);
    std::string output;
    if (!failure) {
        char buffer[4096];
        // Reads to the end before waiting: a child blocked on a full pipe could not exit.
        for (ssize_t size; (size = read(ends[0], buffer, sizeof buffer)) > 0;) output.append(buffer, size);
    }
    close(ends[0]);
    int status = 1;
    // A status of 0 means a normal exit with code 0, so a signal counts as failure too.
    if (failure || waitpid(child, &status, 0) != child || status != 0)
        throw std::runtime_error(fmt::format("{} failed: {}", arguments[0], output));
    return output;
}

}  // namespace

bool PostgresDatabase::IsGiven() {
    const char* address = std::getenv("PELVAR_TEST_DATABASE");
    return address && *address;
}

// If creation throws, the destructor does not run and no drop is tried.
PostgresDatabase::PostgresDatabase(std::string_view kind) : _name(NewName(kind)) {
    base::Postgres(Cluster()).ExecuteScript("CREATE DATABASE " + _name);
    _address = base::Postgres::WithDatabase(Cluster(), _name);
}

PostgresDatabase::~PostgresDatabase() {
    try {
        // FORCE ends connections that are still open, which would otherwise make the drop fail.
        base::Postgres(Cluster()).ExecuteScript("DROP DATABASE " + _name + " WITH (FORCE)");
    } catch (const std::exception&) {
        // A throwaway cluster goes at the end of the run anyway.
    }
}

bool PostgresDatabase::IsDurable() const {
    return base::Postgres(_address).QueryText("SHOW fsync") == "on";
}

// The tables live in their own database and the script in a temporary folder, both gone on return
// or on a throw.
double PostgresDatabase::PgbenchTransactionsPerSecond(int clients, std::chrono::seconds duration) const {
    const PostgresDatabase tables("pgbench");
    const base::TemporaryFolder folder;
    const auto script = folder.Path() / "stake.sql";
    // The unnamed stream closes at the end of this statement, so the script is written out before
    // pgbench opens it.
    std::ofstream(script) << Stake;
    Output({"pgbench", "--initialize", "--quiet", tables.Address()}, {});
    // Serializable transactions can fail on conflicts, so each may be tried up to eight times.
    const std::string report = Output(
        {"pgbench", "--no-vacuum", "--client", std::to_string(clients), "--jobs", "4", "--time",
         std::to_string(duration.count()), "--max-tries", "8", "--file", script.string(), tables.Address()},
        {"PGOPTIONS=-c default_transaction_isolation=serializable -c synchronous_commit=on"});
    constexpr std::string_view Rate = "tps = ";
    const std::size_t at = report.find(Rate);
    double perSecond = 0;
    // The search result is tested first, as the pointer arithmetic needs a real position. From
    // "tps = 812.5 (" the parser takes 812.5 and stops at the space.
    if (at == report.npos ||
        std::from_chars(report.data() + at + Rate.size(), report.data() + report.size(), perSecond).ec !=
            std::errc())
        throw std::runtime_error("pgbench gave no rate: " + report);
    return perSecond;
}

}  // namespace bench
