#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/StepRunner.h"

namespace engine {

/// Keeps the world's steps and delayed calls, and runs them in the order in which they were started.
class Scheduler {
public:
    /// The step joins `ownersSteps` before it first runs, so that even that run can stop it.
    Job Start(Lifetime owner, Step step, std::vector<Job>& ownersSteps);
    Job Delay(Lifetime owner, float delay, std::optional<float> interval, Action action);

    void RunSteps(StepPhase phase);
    void RunDelayedCalls();
    /// Frees what has ended. Never called from inside a step.
    void Sweep();

private:
    struct DelayedCall : Job::State {
        Lifetime Owner;
        double Due = 0;
        std::optional<float> Interval;
        Action Run;
    };

    std::vector<std::shared_ptr<StepRunner>> _steps;
    std::vector<std::shared_ptr<DelayedCall>> _calls;
};

}  // namespace engine
