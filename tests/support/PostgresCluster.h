#pragma once

#include <string>

#include "base/TemporaryFolder.h"

namespace test {

/// A PostgreSQL cluster of a test's own, on a Unix socket in a temporary folder, which the test may stop and
/// start again without harm to the other tests' cluster. Stopped and removed when this goes.
class PostgresCluster {
public:
    /// Made and started; throws if it cannot be.
    PostgresCluster();
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    /// Of its maintenance database, as PELVAR_TEST_DATABASE names a cluster.
    const std::string& Address() const { return _address; }
    /// As a crash would: every connection is cut at once, and what had not committed is lost.
    void Stop();
    /// Returns once it takes connections.
    void Start();

private:
    /// Runs one of PostgreSQL's programs on the cluster's folder, as its owner.
    void Run(const std::string& program, const std::string& arguments) const;

    base::TemporaryFolder _folder;
    std::string _address;
};

}  // namespace test
