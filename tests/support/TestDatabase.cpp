/*
 * Creates a database on the cluster the environment names and drops it on destruction; with the
 * variable unset or empty, both do nothing.
 */
#include "TestDatabase.h"

#include <unistd.h>

#include <cstdlib>
#include <random>

#include "base/Postgres.h"

namespace {

std::string Cluster() {
    const char* address = std::getenv("PELVAR_TEST_DATABASE");
    return address ? address : "";
}

}  // namespace

bool TestDatabase::IsPostgres() {
    return !Cluster().empty();
}

TestDatabase::TestDatabase() {
    if (!IsPostgres()) return;
    // Process id plus random number, as in test_412_90871, keeps parallel tests from colliding and
    // needs no quoting in SQL.
    _name = "test_" + std::to_string(getpid()) + "_" + std::to_string(std::random_device()());
    base::Postgres(Cluster()).ExecuteScript("CREATE DATABASE " + _name);
    _address = base::Postgres::WithDatabase(Cluster(), _name);
}

TestDatabase::~TestDatabase() {
    if (_name.empty()) return;
    try {
        // FORCE ends sessions still connected, which would otherwise make the drop fail.
        base::Postgres(Cluster()).ExecuteScript("DROP DATABASE " + _name + " WITH (FORCE)");
    } catch (const std::exception&) {
        // The cluster goes at the end of the run anyway.
    }
}
