#include "TestDatabase.h"

#include <unistd.h>

#include <cstdlib>
#include <random>
#include <stdexcept>

#include "base/Postgres.h"

namespace {

std::string Cluster() {
    const char* address = std::getenv("PELVAR_TEST_DATABASE");
    return address ? address : "";
}

/// The cluster's address with another database in it: postgresql://[who@]/DATABASE?host=...
std::string WithDatabase(const std::string& address, const std::string& name) {
    const std::size_t scheme = address.find("://");
    const std::size_t path = address.find('/', scheme == address.npos ? 0 : scheme + 3);
    if (scheme == address.npos || path == address.npos)
        throw std::invalid_argument("PELVAR_TEST_DATABASE takes a postgresql:// address with a database.");
    const std::size_t query = address.find('?', path);
    return address.substr(0, path + 1) + name + (query == address.npos ? "" : address.substr(query));
}

}  // namespace

bool TestDatabase::IsPostgres() {
    return !Cluster().empty();
}

TestDatabase::TestDatabase() {
    if (!IsPostgres()) return;
    _name = "test_" + std::to_string(getpid()) + "_" + std::to_string(std::random_device()());
    base::Postgres(Cluster()).ExecuteScript("CREATE DATABASE " + _name);
    _address = WithDatabase(Cluster(), _name);
}

TestDatabase::~TestDatabase() {
    if (_name.empty()) return;
    try {
        base::Postgres(Cluster()).ExecuteScript("DROP DATABASE " + _name + " WITH (FORCE)");
    } catch (const std::exception&) {
        // The cluster goes at the end of the run anyway.
    }
}
