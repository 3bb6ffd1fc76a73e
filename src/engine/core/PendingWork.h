#pragma once

#include <chrono>

namespace engine {

/// Held, on any thread, while an answer from outside the frame is due; released after the answer is queued
/// on the dispatcher. The driver keeps game time still meanwhile, so that a run repeats.
class PendingWork {
public:
    PendingWork();
    PendingWork(const PendingWork&) : PendingWork() {}
    PendingWork& operator=(const PendingWork&) = default;
    ~PendingWork();

    /// False if something was still due when the limit ran out.
    static bool WaitUntilIdle(std::chrono::milliseconds limit);
};

}  // namespace engine
