#pragma once

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"

namespace engine {

struct TweenState;

enum class LoopType { Restart, Yoyo, Incremental };

/// A handle on a running tween; `Tweens.h` makes them. It plays whether or not the handle is kept, also on a
/// node that is off, and dies with its target. Every call on an empty or finished handle does nothing.
///
/// Tweens advance in the order in which they were made, from the next tween pass on. The start value is read
/// when the delay is over, and the last value written is the easing's at 1.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> state) : _state(std::move(state)) {}

    /// True until it has completed or was killed.
    explicit operator bool() const;

    /// `Ease::OutQuad` unless set; a sequence is linear.
    Tween SetEase(Ease ease) const;
    Tween SetEase(Curve curve) const;
    Tween SetDelay(float seconds) const;
    /// -1 loops for ever.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    /// Takes the end value as an offset from the start.
    Tween SetRelative() const;
    /// Ignores the time scale.
    Tween UseRealTime() const;

    /// Each callback is skipped if its owner (usually `*this`) is gone. A second one replaces the first.
    Tween OnUpdate(const Lifetime& owner, Action action) const;
    Tween OnComplete(const Lifetime& owner, Action action) const;

    /// Stops it where it is, without its completion.
    void Kill() const;
    /// Jumps to the end and runs the completion. An endless tween is left alone.
    void Complete() const;

protected:
    friend class Sequence;
    std::weak_ptr<TweenState> _state;
};

}  // namespace engine
