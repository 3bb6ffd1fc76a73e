/*
 * Raises the soft limit on open files to the hard one and seeds the store, then starts the server
 * while pinned to the current core, since new threads inherit their starter's affinity.
 */
#include "apps/bench/ServerOnOneCore.h"

#include <sys/resource.h>

#include "server/operator/Seed.h"

namespace bench {

ServerOnOneCore::ServerOnOneCore(server::Limits limits) {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    server::SeedIfNew(Store);

    sched_getaffinity(0, sizeof _allCores, &_allCores);
    cpu_set_t own{};
    cpu_set_t others = _allCores;
    const int core = sched_getcpu();
    CPU_SET(core, &own);
    CPU_CLR(core, &others);
    sched_setaffinity(0, sizeof own, &own);
    server::Settings settings = Store.Settings;
    settings.Limits = limits;
    Port = _server.emplace(settings).Port();
    // With one core this set is empty, so the call fails and the thread stays.
    sched_setaffinity(0, sizeof others, &others);
}

ServerOnOneCore::~ServerOnOneCore() {
    sched_setaffinity(0, sizeof _allCores, &_allCores);
}

}  // namespace bench
