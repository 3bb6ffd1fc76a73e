#include "apps/bench/Program.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace bench {

Program::Program(const std::string& name, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(),
                     std::filesystem::read_symlink("/proc/self/exe").replace_filename(name));
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw std::runtime_error("no socket pair");
    posix_spawn_file_actions_t streams;
    posix_spawn_file_actions_init(&streams);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        posix_spawn_file_actions_adddup2(&streams, ends[1], stream);
    }
    const int failure = posix_spawn(&_id, pointers[0], &streams, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&streams);
    close(ends[1]);
    if (failure) {
        close(ends[0]);
        throw std::runtime_error("cannot start " + arguments[0]);
    }
    _line = fdopen(ends[0], "r");
}

Program::~Program() {
    kill(_id, SIGKILL);
    waitpid(_id, nullptr, 0);
    std::fclose(_line);
}

void Program::WriteLine(const std::string& line) {
    if (send(fileno(_line), (line + "\n").data(), line.size() + 1, MSG_NOSIGNAL) < 0) {
        throw std::runtime_error("the program has ended");
    }
}

std::string Program::ReadUntil(std::string_view beginning) {
    char line[4096] = "";
    while (std::fgets(line, sizeof line, _line)) {
        if (std::string_view(line).starts_with(beginning)) return line;
    }
    throw std::runtime_error(fmt::format("the program ended after saying: {}", line));
}

double Program::ProcessorMilliseconds() const {
    clockid_t clock{};
    timespec used{};
    if (clock_getcpuclockid(_id, &clock) != 0 || clock_gettime(clock, &used) != 0) {
        throw std::runtime_error("the program's clock cannot be read");
    }
    return used.tv_sec * 1e3 + used.tv_nsec / 1e6;
}

double Program::PeakMegabytes() const {
    std::ifstream status(fmt::format("/proc/{}/status", _id));
    for (std::string word; status >> word;) {
        if (double kilobytes = 0; word == "VmHWM:" && status >> kilobytes) return kilobytes / 1024;
    }
    throw std::runtime_error("the program's memory cannot be read");
}

}  // namespace bench
