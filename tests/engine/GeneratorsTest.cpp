// The programs that the build runs to make the pictures and sounds, run by hand.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "base/TemporaryFolder.h"

namespace {

// The status stays -1 until the program has ended; the output holds both of its streams.
struct Ran {
    int Status = -1;
    std::string Output;
};

// In `folder`, with standard error beside standard output.
Ran RunIn(const std::filesystem::path& folder, const std::string& program, const std::string& arguments) {
    // The link leads to the running test binary, and the program is expected in the same folder.
    const auto path = std::filesystem::read_symlink("/proc/self/exe").replace_filename(program);
    // Changing folder first makes relative names in the arguments land in the temporary folder.
    std::FILE* pipe =
        popen(fmt::format("cd '{}' && '{}' {} 2>&1", folder.string(), path.string(), arguments).c_str(), "r");
    Ran run;
    std::array<char, 4096> chunk{};
    // Reads until the pipe closes, so that a program with much to say is not stuck on a full pipe.
    for (size_t read; (read = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0;)
        run.Output.append(chunk.data(), read);
    // `pclose` waits for the end and returns a wait status, from which the exit code is taken.
    run.Status = WEXITSTATUS(pclose(pipe));
    return run;
}

bool IsEmpty(const std::filesystem::path& folder) {
    return std::filesystem::is_empty(folder);
}

// The parameter is the program's name.
class Generators : public testing::TestWithParam<const char*> {};

TEST_P(Generators, HelpIsPrintedAndWritesNothing) {
    base::TemporaryFolder folder;
    for (const char* option : {"--help", "-h"}) {
        const Ran run = RunIn(folder.Path(), GetParam(), option);
        EXPECT_EQ(run.Status, 0) << option;
        EXPECT_NE(run.Output.find("folder"), std::string::npos) << option << ": " << run.Output;
        EXPECT_TRUE(IsEmpty(folder.Path())) << option;
    }
}

TEST_P(Generators, UnknownOptionsAndMissingFoldersAreRefused) {
    base::TemporaryFolder folder;
    // No folder, an unknown option alone, the same with a folder, and two folders. Each must fail
    // with a message and leave nothing behind.
    for (const char* arguments : {"", "--fast", "--fast out", "out other"}) {
        const Ran run = RunIn(folder.Path(), GetParam(), arguments);
        EXPECT_NE(run.Status, 0) << arguments;
        EXPECT_FALSE(run.Output.empty()) << arguments;
        EXPECT_TRUE(IsEmpty(folder.Path())) << arguments;
    }
}

TEST_P(Generators, WriteIntoTheFolderNamed) {
    base::TemporaryFolder folder;
    // Neither level exists yet, so the program has to create both.
    const Ran run = RunIn(folder.Path(), GetParam(), "made/here");
    ASSERT_EQ(run.Status, 0) << run.Output;
    EXPECT_FALSE(IsEmpty(folder.Path() / "made/here"));
}

// Two programs and three tests make six runs.
INSTANTIATE_TEST_SUITE_P(Programs, Generators, testing::Values("pelvar-art", "pelvar-sounds"));

}  // namespace
