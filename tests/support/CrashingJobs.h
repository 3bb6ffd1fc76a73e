#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "server/Settings.h"
#include "server/jobs/Jobs.h"
#include "server/store/Store.h"

namespace test {

/// Runs the due jobs in a process of their own, on these settings, which dies as a crash would once the
/// week's winners have been rewarded and before the weekly job has finished.
inline void CrashHalfwayThroughTheWeeklyJob(server::Settings settings) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        settings.BetweenJobSteps = [](std::string_view job) {
            if (job == "weekly") raise(SIGKILL);
        };
        server::Store store(settings);
        server::RunDueJobs(store);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
}

}  // namespace test
