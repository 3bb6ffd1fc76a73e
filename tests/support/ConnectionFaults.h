#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/TemporaryFolder.h"

namespace test {

/// Stands between connections and a PostgreSQL database that listens on a Unix socket, passing on all they
/// say, and makes the faults that it is told to make, each once, as a database that stops may make them.
class ConnectionFaults {
public:
    /// The address names the database's socket folder with `host=`.
    explicit ConnectionFaults(const std::string& address);
    ~ConnectionFaults();
    ConnectionFaults(const ConnectionFaults&) = delete;
    ConnectionFaults& operator=(const ConnectionFaults&) = delete;

    /// The same database, reached through this.
    const std::string& Address() const { return _address; }
    /// Closes the next connection whose COMMIT is answered just after passing on that answer, before the
    /// database says that it is ready for more.
    void CutAfterNextCommit() { _cutAfterCommit = true; }
    /// Keeps the next ROLLBACK from the database and answers it with an error without a code, as libpq
    /// reports one of its own, and with the transaction still failed.
    void FailNextRollback() { _failRollback = true; }
    /// How many faults it has made.
    int Made() const { return _made; }

private:
    void Accept();
    void Relay(int client, int database);
    /// Passes on what the client says, but for a ROLLBACK that is to fail.
    bool FromClient(int client, int database, std::string& said, bool& started);
    /// Passes on what the database says a whole message at a time, and false once the connection is to end.
    bool ToClient(int client, std::string& said);

    base::TemporaryFolder _folder;
    std::string _socket;
    std::string _address;
    int _listener = -1;
    std::atomic<bool> _cutAfterCommit = false;
    std::atomic<bool> _failRollback = false;
    std::atomic<int> _made = 0;
    std::mutex _mutex;
    std::vector<int> _sockets;
    std::vector<std::jthread> _relays;
    std::jthread _accepting;
};

}  // namespace test
