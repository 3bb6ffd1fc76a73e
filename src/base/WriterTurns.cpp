#include "base/WriterTurns.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

namespace base {
namespace {

/// Long enough for a waiter that a busy machine is slow to wake, and short enough that one that waits for
/// something else (another connection of the caller's own thread, say) holds up little.
constexpr std::chrono::milliseconds MostGivenWay(200);
constexpr std::chrono::microseconds LookAgain(100);
/// How long a writer keeps the file before it lets in those who wait. Each change of writer costs the next
/// one its cache of the file, which SQLite drops once another has written, so turns are not single
/// transactions.
constexpr std::chrono::milliseconds Turn(25);

int Lock(int descriptor, int operation) {
    int locked = 0;
    do {
        locked = ::flock(descriptor, operation);
    } while (locked != 0 && errno == EINTR);
    return locked;
}

}  // namespace

WriterTurns::WriterTurns(const std::filesystem::path& file)
    : _descriptor(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    if (_descriptor < 0) throw std::system_error(errno, std::generic_category(), file.string());
}

WriterTurns::~WriterTurns() {
    ::close(_descriptor);
}

void WriterTurns::Begin(const std::function<void()>& begin) {
    const bool turnIsOver = std::chrono::steady_clock::now() >= _turnEnds;
    if (turnIsOver) GiveWay();
    // A shared lock on the open file, not the process, so that the connections of one process take turns too.
    const bool saidSo = Lock(_descriptor, LOCK_SH) == 0;
    try {
        begin();
    } catch (...) {
        if (saidSo) Lock(_descriptor, LOCK_UN);
        throw;
    }
    if (saidSo) Lock(_descriptor, LOCK_UN);
    if (turnIsOver) _turnEnds = std::chrono::steady_clock::now() + Turn;
}

void WriterTurns::GiveWay() {
    // Those who wait hold the file shared, so it can be taken whole only when none does.
    const auto until = std::chrono::steady_clock::now() + MostGivenWay;
    while (Lock(_descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK &&
           std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(LookAgain);
    }
    Lock(_descriptor, LOCK_UN);
}

}  // namespace base
