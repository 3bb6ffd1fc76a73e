/*
 * Starts a program as a child whose standard input and output are one end of a socket pair, and
 * talks to it over the other end. Bytes that arrive beyond the line asked for wait in `_unread`
 * for the next call. Finish and Kill both reap the child and set `_process` to 0, which marks that
 * nothing is left to wait for.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <stdexcept>
#include <utility>

namespace test {
namespace {

// Three minutes for one wait for data, not for a whole line: ReadLine starts the count anew after
// each chunk.
constexpr int PatienceMilliseconds = 180'000;

}  // namespace

ChildProcess::ChildProcess(const std::string& program, std::vector<std::string> arguments,
                           const std::filesystem::path& log) {
    arguments.insert(arguments.begin(),
                     std::filesystem::read_symlink("/proc/self/exe").replace_filename(program));
    // These point into `arguments`, which must not change from here on; execv needs the null at
    // the end.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    std::array<int, 2> ends{};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()) != 0 || (_process = fork()) < 0) {
        throw std::runtime_error("cannot start " + program);
    }
    if (_process == 0) {
        // The signal comes when the thread that forked ends, so that thread must outlive the need
        // for the program.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(ends[1], STDIN_FILENO);
        dup2(ends[1], STDOUT_FILENO);
        dup2(open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600), STDERR_FILENO);
        execv(argv.front(), argv.data());
        _exit(127);
    }
    // While the test held this end too, ReadLine would get no end of file when the program dies.
    close(ends[1]);
    _socket = ends[0];
}

ChildProcess::~ChildProcess() {
    Kill();
    close(_socket);
}

void ChildProcess::WriteLine(const std::string& line) const {
    const std::string text = line + '\n';
    if (send(_socket, text.data(), text.size(), MSG_NOSIGNAL) < 0)
        throw std::runtime_error("the program has ended");
}

std::string ChildProcess::ReadLine() {
    while (_unread.find('\n') == std::string::npos) {
        pollfd readable{_socket, POLLIN, 0};
        if (poll(&readable, 1, PatienceMilliseconds) == 0) throw std::runtime_error("the program hangs");
        std::array<char, 8192> chunk{};
        const ssize_t size = read(_socket, chunk.data(), chunk.size());
        if (size <= 0) throw std::runtime_error("the program has ended");
        _unread.append(chunk.data(), size);
    }
    const std::string line = _unread.substr(0, _unread.find('\n'));
    _unread.erase(0, line.size() + 1);
    return line;
}

int ChildProcess::Finish() {
    shutdown(_socket, SHUT_WR);
    int status = 0;
    // `_process` is 0 before the wait, so a second Finish gives -1 and a later Kill does nothing,
    // rather than reach for an id that may by then belong to another process.
    if (_process == 0 || waitpid(std::exchange(_process, 0), &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildProcess::Kill() {
    if (_process == 0) return;
    kill(_process, SIGKILL);
    Finish();
}

}  // namespace test
