#pragma once

#include <cstdint>

#include "engine/core/Job.h"
#include "engine/core/Object.h"
#include "engine/core/Step.h"

namespace engine {

/// The two moments of a frame at which steps go on.
enum class StepPhase { AfterUpdate, EndOfFrame };

/// One started step, with the steps nested in it and what the innermost is waiting for.
class StepRunner : public Job::State {
public:
    StepRunner(Lifetime owner, Step step);

    void Resume();
    void ResumeIfDue(StepPhase phase);
    void Suspend(std::coroutine_handle<> innermost, Wait wait);
    bool IsOver() const { return Ended || !_owner; }

private:
    bool IsDue(StepPhase phase) const;

    Lifetime _owner;
    Step _step;
    std::coroutine_handle<> _innermost;
    Wait _wait;
    std::int64_t _sinceFrame = 0;
    double _dueTime = 0;
};

}  // namespace engine
