#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace engine {

/// Tells whether an `Object` still lives. An empty one is dead.
class Lifetime {
public:
    Lifetime() = default;
    /// For a callback that touches only process-wide state.
    static const Lifetime& Forever();

    explicit operator bool() const { return _alive && *_alive; }
    bool operator==(const Lifetime&) const = default;

private:
    friend class Object;
    std::shared_ptr<bool> _alive;
};

/// Anything that can own work that runs later, or be the target of a `Ref`.
class Object {
public:
    Object() { _life._alive = std::make_shared<bool>(true); }
    virtual ~Object() { EndLife(); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const Lifetime& Life() const { return _life; }
    operator const Lifetime&() const { return _life; }

    /// Wraps a callback so that it does nothing once this object is gone. This is what makes `[this]` safe
    /// in a callback handed to something that may outlive the object.
    template <class F>
    auto Guard(F callback) const {
        return [life = _life, callback = std::move(callback)](auto&&... arguments) mutable
            requires std::invocable<F&, decltype(arguments)...>
        {
            if (life) callback(std::forward<decltype(arguments)>(arguments)...);
        };
    }

private:
    friend class Node;

    void EndLife() { *_life._alive = false; }

    Lifetime _life;
};

using Action = std::function<void()>;

/// Runs a callback that may be empty.
template <class Signature, class... Arguments>
void Call(const std::function<Signature>& callback, Arguments&&... arguments) {
    if (!callback) return;
    // A copy, because a callback often replaces the very field it is stored in.
    const auto running = callback;
    running(std::forward<Arguments>(arguments)...);
}

}  // namespace engine
