#pragma once

#include "engine/tween/Tween.h"

namespace engine {

/// Tweens and callbacks on one timeline. Set a tween up fully before adding it; from then on the sequence
/// plays it. Entries run in time order, and those at the same time in the order added.
class Sequence : public Tween {
public:
    /// An empty handle.
    Sequence() = default;
    /// A new timeline that dies with `owner`, and so do its callbacks.
    explicit Sequence(const Object& owner);

    /// After everything so far.
    Sequence Append(const Tween& tween) const;
    /// Together with the last one appended.
    Sequence Join(const Tween& tween) const;
    Sequence Insert(float time, const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(Action action) const;
    Sequence InsertCallback(float time, Action action) const;
};

}  // namespace engine
