/*
 * Runs steps as coroutines that pause on a Wait. Awaiting one hands the reason and the coroutine's
 * handle to the StepRunner, which resumes that innermost coroutine once ResumeIfDue finds it due.
 * Awaiting another step passes the runner on and jumps into it; when it ends, control goes
 * straight back to the outer step.
 */
#include "engine/core/Step.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/StepRunner.h"
#include "engine/core/Time.h"

namespace engine {

bool Step::WaitAwaiter::await_ready() const {
    return Reason.Type == Wait::Kind::Condition && Reason.Condition();
}

void Step::WaitAwaiter::await_suspend(Handle step) {
    step.promise().Runner->Suspend(step, std::move(Reason));
}

std::coroutine_handle<> Step::StepAwaiter::await_suspend(Handle outer) {
    Inner.promise().Runner = outer.promise().Runner;
    Inner.promise().Outer = outer;
    return Inner;
}

void Step::StepAwaiter::await_resume() const {
    // An inner step's exception comes out at the outer step's co_await, where it can be caught.
    if (Inner.promise().Failure) std::rethrow_exception(Inner.promise().Failure);
}

std::coroutine_handle<> Step::FinalAwaiter::await_suspend(Handle step) noexcept {
    if (step.promise().Outer) return step.promise().Outer;
    // The outermost step has nobody to go on to, so control returns to StepRunner::Resume.
    return std::noop_coroutine();
}

StepRunner::StepRunner(Lifetime owner, Step step)
    : _owner(std::move(owner)), _step(std::move(step)), _innermost(_step._handle) {
    _step._handle.promise().Runner = this;
}

void StepRunner::Resume() {
    _innermost.resume();
    if (!_step._handle.done()) return;
    Ended = true;
    if (const auto failure = _step._handle.promise().Failure)
        RunLogged([&] { std::rethrow_exception(failure); });
}

void StepRunner::ResumeIfDue(StepPhase phase) {
    try {
        // Tested again because a condition run by IsDue may itself end this step or its owner.
        if (!IsOver() && IsDue(phase) && !IsOver()) Resume();
    } catch (const std::exception& error) {
        // A condition that throws would do so again in every frame.
        Ended = true;
        Log::Error(error.what());
    }
}

void StepRunner::Suspend(std::coroutine_handle<> innermost, Wait wait) {
    _innermost = innermost;
    _wait = std::move(wait);
    _sinceFrame = Time::FrameCount();
    // The tolerance keeps rounding in the summed frame times from costing a wait one more frame.
    _dueTime =
        (_wait.Type == Wait::Kind::RealTime ? Time::RealNow() : Time::Now()) + _wait.Amount - TimeTolerance;
}

bool StepRunner::IsDue(StepPhase phase) const {
    const std::int64_t frames = Time::FrameCount() - _sinceFrame;
    // Frames, times and conditions are not looked at in the frame that began the wait, so even a
    // wait of zero seconds lasts until the next frame.
    const bool laterFrame = phase == StepPhase::AfterUpdate && frames > 0;
    switch (_wait.Type) {
        case Wait::Kind::EndOfFrame: return phase == StepPhase::EndOfFrame;
        case Wait::Kind::Frames: return laterFrame && static_cast<double>(frames) >= _wait.Amount;
        case Wait::Kind::GameTime: return laterFrame && Time::Now() >= _dueTime;
        case Wait::Kind::RealTime: return laterFrame && Time::RealNow() >= _dueTime;
        case Wait::Kind::Condition: return laterFrame && _wait.Condition();
    }
    return false;
}

}  // namespace engine
