#pragma once

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "server/ServerTest.h"

/// `pelvar-server` as an operator runs it.
class Program : public ServerTest {
protected:
    Program();

    /// The status is the exit code.
    Reply Run(const std::string& arguments, const std::string& input = {}) const;

    /// Without `--data-dir`, in `folder`, under `env` and its assignments (`env -u HOME XDG_DATA_HOME=...`).
    Reply RunWithoutDataFolder(const std::filesystem::path& folder, const std::string& environment,
                               const std::string& arguments) const;

    /// Serves until it goes, and is then killed without warning.
    class Serving {
    public:
        explicit Serving(Program& test, const std::string& options = {});
        ~Serving();

        pid_t Process() const { return _process; }

    private:
        std::FILE* _output;
        pid_t _process;
    };

    std::filesystem::path DataFolder = Folder.Path();
    /// Where every `Serving` writes its errors, which would otherwise fill a pipe that nobody reads.
    std::filesystem::path ServingLog() const { return Folder.Path() / "serving.log"; }

private:
    std::string CommandLine(const std::string& arguments) const;
};
