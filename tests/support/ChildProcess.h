#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace test {

/// One of the project's programs, spoken to a line at a time. It is killed when this goes, or the test does.
class ChildProcess {
public:
    /// `program` lies beside the test's own. What it writes to standard error is added to `log`.
    ChildProcess(const std::string& program, std::vector<std::string> arguments,
                 const std::filesystem::path& log);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void WriteLine(const std::string& line) const;
    /// Throws if the program has ended or stays silent for minutes.
    std::string ReadLine();
    /// Ends its input and gives its exit code, or -1 if a signal ended it.
    int Finish();
    void Kill();

private:
    pid_t _process = 0;
    int _socket = -1;
    std::string _unread;
};

}  // namespace test
