#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

/// One of the programs beside this one, running as a child until this object goes. Every failure throws.
class Program {
public:
    Program(const std::string& name, std::vector<std::string> arguments);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void WriteLine(const std::string& line);
    /// Reads its output and its log up to the first line that begins so, and gives that line.
    std::string ReadUntil(std::string_view beginning);
    /// Of all its threads, so far.
    double ProcessorMilliseconds() const;
    double PeakMegabytes() const;

private:
    pid_t _id = 0;
    std::FILE* _line = nullptr;
};

}  // namespace bench
