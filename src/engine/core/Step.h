#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class StepRunner;

/// What a step is waiting for. Made by the functions below and handed to `co_await`.
struct Wait {
    enum class Kind { Frames, EndOfFrame, GameTime, RealTime, Condition };
    Kind Type = Kind::Frames;
    double Amount = 1;
    std::function<bool()> Condition;
};

inline Wait NextFrame() {
    return {};
}
inline Wait Frames(int count) {
    return {Wait::Kind::Frames, static_cast<double>(count)};
}
/// After this frame's layout and drawing.
inline Wait EndOfFrame() {
    return {Wait::Kind::EndOfFrame};
}
inline Wait Seconds(double seconds) {
    return {Wait::Kind::GameTime, seconds};
}
/// Not affected by the time scale.
inline Wait RealSeconds(double seconds) {
    return {Wait::Kind::RealTime, seconds};
}
/// Goes straight on if the condition holds; otherwise tests it once a frame.
inline Wait Until(std::function<bool()> condition) {
    return {Wait::Kind::Condition, 0, std::move(condition)};
}

/// A resumable step: a coroutine that `Component::StartStep` runs. It may `co_await` a `Wait` or another
/// step. Write it as a function with parameters by value, never as a lambda with captures.
class [[nodiscard]] Step {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        Wait Reason;
        bool await_ready() const;
        void await_suspend(Handle step);
        void await_resume() const {}
    };

    struct StepAwaiter {
        Handle Inner;
        bool await_ready() const { return false; }
        std::coroutine_handle<> await_suspend(Handle outer);
        void await_resume() const;
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle step) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        StepRunner* Runner = nullptr;
        std::coroutine_handle<> Outer;
        std::exception_ptr Failure;

        Step get_return_object() { return Step(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { Failure = std::current_exception(); }
        WaitAwaiter await_transform(Wait wait) { return {std::move(wait)}; }
        StepAwaiter await_transform(const Step& inner) { return {inner._handle}; }
    };

    Step(Step&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    ~Step() {
        if (_handle) _handle.destroy();
    }

private:
    friend class StepRunner;
    explicit Step(Handle handle) : _handle(handle) {}

    Handle _handle;
};

}  // namespace engine
