#pragma once

#include <string>

/// A database of one test's own. On SQLite, the default, that is the file in the test's data folder; when
/// PELVAR_TEST_DATABASE names a PostgreSQL cluster (scripts/with-postgres), it is a new database there, so
/// that tests stay apart and may run at once. It is dropped when the test ends.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    static bool IsPostgres();
    /// What the server takes as `--database`; empty on SQLite.
    const std::string& Address() const { return _address; }

private:
    std::string _name;
    std::string _address;
};
