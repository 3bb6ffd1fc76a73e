#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/TemporaryFolder.h"

namespace test {

/// Stands between connections and a PostgreSQL database that listens on a Unix socket, passing on all they
/// say. Once told, it closes the next connection whose COMMIT is answered just after passing on that answer,
/// before the database says that it is ready for more: as when the database stops right after a commit.
class CommitCutter {
public:
    /// The address names the database's socket folder with `host=`.
    explicit CommitCutter(const std::string& address);
    ~CommitCutter();
    CommitCutter(const CommitCutter&) = delete;
    CommitCutter& operator=(const CommitCutter&) = delete;

    /// The same database, reached through this.
    const std::string& Address() const { return _address; }
    void CutAfterNextCommit() { _armed = true; }
    /// How many connections it has cut.
    int Cuts() const { return _cuts; }

private:
    void Accept();
    void Relay(int client, int database);

    base::TemporaryFolder _folder;
    std::string _socket;
    std::string _address;
    int _listener = -1;
    std::atomic<bool> _armed = false;
    std::atomic<int> _cuts = 0;
    std::mutex _mutex;
    std::vector<int> _sockets;
    std::vector<std::jthread> _relays;
    std::jthread _accepting;
};

}  // namespace test
