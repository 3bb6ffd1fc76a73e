#pragma once

#include <chrono>
#include <filesystem>
#include <functional>

namespace base {

/// Lets the connections that write one SQLite file, in any process, take turns at it. SQLite's own wait for
/// the file only tries again now and then, so a writer that begins again as soon as it has committed would
/// keep the file from the others until their wait runs out. Here a writer that waits says so on a file of
/// its own beside the database, and one that has just committed lets it in before it begins again.
class WriterTurns {
public:
    /// Makes the file if it is missing. Throws `std::system_error` if it cannot be opened.
    explicit WriterTurns(const std::filesystem::path& file);
    ~WriterTurns();
    WriterTurns(const WriterTurns&) = delete;
    WriterTurns& operator=(const WriterTurns&) = delete;

    /// Once this writer's turn is over, lets in first those who wait, for a while at most; then runs `begin`,
    /// which waits for the database itself, said to wait all along.
    void Begin(const std::function<void()>& begin);

private:
    void GiveWay();

    int _descriptor = -1;
    std::chrono::steady_clock::time_point _turnEnds;
};

}  // namespace base
