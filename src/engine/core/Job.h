#pragma once

#include <memory>

namespace engine {

/// A handle on a running step or a delayed call. Dropping the handle leaves the work running.
class Job {
public:
    struct State {
        bool Ended = false;
    };

    Job() = default;
    explicit Job(std::weak_ptr<State> state) : _state(std::move(state)) {}

    /// True until the work has finished or was stopped.
    explicit operator bool() const {
        const auto state = _state.lock();
        return state && !state->Ended;
    }

    /// Safe at any time. A step that stops itself runs on to its next wait.
    void Stop() const {
        if (const auto state = _state.lock()) state->Ended = true;
    }

private:
    std::weak_ptr<State> _state;
};

}  // namespace engine
