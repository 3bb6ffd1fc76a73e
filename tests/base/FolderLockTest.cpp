/*
 * Checks that a folder lock admits one holder and comes free when its holder is destroyed or its
 * process is killed.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <system_error>

#include "base/FolderLock.h"
#include "base/TemporaryFolder.h"

namespace {

// Probes by taking the lock, which a success gives back on return. A refusal must carry the busy
// code.
bool IsHeld(const std::filesystem::path& folder) {
    try {
        const base::FolderLock lock(folder, "lock");
        return false;
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), std::errc::resource_unavailable_try_again) << error.what();
        return true;
    }
}

TEST(FolderLock, IsHeldByOneAtATimeAndLetGoWhenItsHolderGoesOrDies) {
    const base::TemporaryFolder temporary;
    const std::filesystem::path folder = temporary.Path() / "made";
    {
        const base::FolderLock lock(folder, "lock");
        EXPECT_TRUE(IsHeld(folder));
    }
    EXPECT_FALSE(IsHeld(folder));

    // A process that dies without a word leaves it free.
    std::array<int, 2> ends{};
    ASSERT_EQ(pipe(ends.data()), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        const base::FolderLock lock(folder, "lock");
        // Tells the parent that the lock is taken; it blocks in `read` until then.
        std::ignore = write(ends[1], "x", 1);
        pause();
    }
    char held = 0;
    ASSERT_EQ(read(ends[0], &held, 1), 1);
    EXPECT_TRUE(IsHeld(folder));
    kill(holder, SIGKILL);
    // `SIGKILL` runs no destructors, and waiting ensures that the process has ended before the
    // next probe.
    waitpid(holder, nullptr, 0);
    EXPECT_FALSE(IsHeld(folder));
    close(ends[0]);
    close(ends[1]);
}

}  // namespace
