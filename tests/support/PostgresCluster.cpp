#include "PostgresCluster.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace test {

PostgresCluster::PostgresCluster() {
    // PostgreSQL refuses to run as root, so there it runs as nobody, who must reach the folder.
    if (geteuid() == 0) {
        std::filesystem::permissions(_folder.Path(),
                                     std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
        if (std::system(fmt::format("chown nobody:nogroup '{}'", _folder.Path().string()).c_str()) != 0)
            throw std::runtime_error("The cluster's folder cannot be given to nobody.");
    }
    Run("initdb", "-U pelvar --auth=trust --no-locale -E UTF8 >/dev/null");
    Start();
    _address = fmt::format("postgresql://pelvar@/postgres?host={}", _folder.Path().string());
}

PostgresCluster::~PostgresCluster() {
    try {
        Stop();
    } catch (const std::exception&) {
        // Stopped already.
    }
}

void PostgresCluster::Stop() {
    Run("pg_ctl", "-m immediate -s stop");
}

void PostgresCluster::Start() {
    // Its commits need not reach the disk: nothing on it outlives the test, and a stop is not a power cut.
    Run("pg_ctl", fmt::format("-l '{0}/server.log' -w -s -t 300 start -o '-k {0} -c listen_addresses= "
                              "-c max_connections=200 -c fsync=off -c full_page_writes=off'",
                              _folder.Path().string()));
}

void PostgresCluster::Run(const std::string& program, const std::string& arguments) const {
    const std::string owner =
        geteuid() == 0 ? "setpriv --reuid=nobody --regid=nogroup --clear-groups -- " : "";
    const std::string command = fmt::format(
        "bin=$(pg_config --bindir 2>/dev/null); [ -x \"$bin/initdb\" ] || bin=/usr/lib/postgresql/15/bin; "
        "{}\"$bin/{}\" -D '{}/data' {}",
        owner, program, _folder.Path().string(), arguments);
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error(fmt::format("{} failed on the test's cluster", program));
}

}  // namespace test
