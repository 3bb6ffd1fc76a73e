/*
 * Runs the server's binary through the shell, either for one command whose output and exit code
 * come back as a `Reply`, or as a `Serving` that stays up until destroyed. Both build on
 * `CommandLine`, so they work on the same data folder and database.
 */
#include "server/Program.h"

#include <fmt/format.h>

#include <csignal>

#include "base/Files.h"
#include "base/Utf8.h"

namespace {

// Read before any test runs: after one has made its own mounts inside a chroot, the link names an outer path.
const auto ServerProgram = std::filesystem::read_symlink("/proc/self/exe").replace_filename("pelvar-server");

// Keeps the newline, so a blank line is not empty and an empty result means the end.
std::string ReadLine(std::FILE* output) {
    std::array<char, 256> line{};
    return std::fgets(line.data(), line.size(), output) ? line.data() : "";
}

Reply RunCommand(const std::string& command) {
    std::FILE* output = popen(command.c_str(), "r");
    Reply result;
    for (std::string line; !(line = ReadLine(output)).empty();) result.Body += line;
    const int status = pclose(output);
    result.Status = WEXITSTATUS(status);
    return result;
}

}  // namespace

// The fixture's own server goes, and the program takes its place.
Program::Program() {
    Server.reset();
    Settings.Clock = nullptr;
}

std::string Program::CommandLine(const std::string& arguments) const {
    const std::string database =
        Database.Address().empty() ? "" : fmt::format(" --database '{}'", Database.Address());
    return fmt::format("'{}' {} --data-dir '{}'{} 2>&1", ServerProgram.string(), arguments,
                       DataFolder.string(), database);
}

Reply Program::Run(const std::string& arguments, const std::string& input) const {
    // `echo` feeds the input to the command's standard input, where it reads a password.
    return RunCommand(fmt::format("echo '{}' | {}", input, CommandLine(arguments)));
}

Reply Program::RunWithoutDataFolder(const std::filesystem::path& folder, const std::string& environment,
                                    const std::string& arguments) const {
    return RunCommand(fmt::format("cd '{}' && env {} '{}' {} 2>&1 </dev/null", folder.string(), environment,
                                  ServerProgram.string(), arguments));
}

// The shell prints its process number and `exec` keeps it, so the number read is the server's.
// `_output` is initialized first because `_process` reads from it. The later `2>>` overrides the
// `2>&1` of `CommandLine`. Port 0 lets the system choose a free one.
Program::Serving::Serving(Program& test, const std::string& options)
    : _output(
          popen(fmt::format("echo $$; exec {} 2>>'{}'", test.CommandLine(options + " --listen 127.0.0.1:0"),
                            test.ServingLog().string())
                    .c_str(),
                "r")),
      _process(std::stoi(ReadLine(_output))) {
    const std::string line = ReadLine(_output);
    EXPECT_TRUE(line.starts_with("Listening")) << line << base::ReadFile(test.ServingLog()).value_or("");
    // "Listening on URL", and perhaps a note after it.
    for (const std::string& word : base::Split(base::Trim(line), ' ')) {
        if (word.starts_with("http")) test.Url = word;
    }
}

Program::Serving::~Serving() {
    // Before `pclose`, which waits for the process to end.
    kill(_process, SIGKILL);
    pclose(_output);
}
