/*
 * Counts the answers still due, across threads: each object adds one while it lives, and a waiter
 * sleeps until the count is zero or its limit passes.
 */
#include "engine/core/PendingWork.h"

#include <condition_variable>
#include <mutex>

namespace engine {
namespace {

std::mutex mutex;
std::condition_variable idle;
int count = 0;

}  // namespace

PendingWork::PendingWork() {
    const std::lock_guard lock(mutex);
    ++count;
}

PendingWork::~PendingWork() {
    const std::lock_guard lock(mutex);
    if (--count == 0) idle.notify_all();
}

bool PendingWork::WaitUntilIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex);
    return idle.wait_for(lock, limit, [] { return count == 0; });
}

}  // namespace engine
