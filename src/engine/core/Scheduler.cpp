/*
 * Starts steps and delayed calls, runs those that are due and drops those that have ended or lost
 * their owner. Ending merely marks an entry; it stays in its list until Sweep, so the walks here
 * need not cope with removals.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

Job Scheduler::Start(Lifetime owner, Step step, std::vector<Job>& ownersSteps) {
    const auto runner = std::make_shared<StepRunner>(std::move(owner), std::move(step));
    _steps.push_back(runner);
    ownersSteps.emplace_back(runner);
    runner->Resume();
    return Job(runner);
}

Job Scheduler::Delay(Lifetime owner, float delay, std::optional<float> interval, Action action) {
    _calls.push_back(std::make_shared<DelayedCall>(
        DelayedCall{{}, std::move(owner), Time::Now() + delay, interval, std::move(action)}));
    return Job(_calls.back());
}

void Scheduler::RunSteps(StepPhase phase) {
    // The count is taken first, so a step started during the walk waits for the next one. Indexing
    // stays valid when such a start makes the vector grow.
    for (std::size_t i = 0, count = _steps.size(); i < count; ++i) _steps[i]->ResumeIfDue(phase);
}

void Scheduler::RunDelayedCalls() {
    std::vector<DelayedCall*> due;
    for (const auto& call : _calls) {
        if (call->Due - TimeTolerance <= Time::Now()) due.push_back(call.get());
    }
    // Earlier due times run first; the stable sort leaves equal ones in the order they were
    // started.
    std::ranges::stable_sort(due, {}, &DelayedCall::Due);
    for (DelayedCall* call : due) {
        if (call->Ended || !call->Owner) continue;
        call->Ended = !call->Interval;
        // The interval counts from the due time, not from now: due at 1.0 with interval 0.5 and
        // run at 1.1, the call is next due at 1.5.
        call->Due += call->Interval.value_or(0);
        RunLogged([call] { Call(call->Run); });
    }
}

void Scheduler::Sweep() {
    // Freed only after the list is whole again, because a step's locals may start or stop other steps.
    std::vector<std::shared_ptr<StepRunner>> over;
    std::erase_if(_steps, [&over](const auto& step) {
        if (step->IsOver()) over.push_back(step);
        return step->IsOver();
    });
    std::erase_if(_calls, [](const auto& call) { return call->Ended || !call->Owner; });
}

}  // namespace engine
