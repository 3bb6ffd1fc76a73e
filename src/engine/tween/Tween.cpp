/*
 * Turns calls on a handle into changes of the TweenState behind it, and builds the timelines of
 * sequences. Methods lock the weak pointer through `Living` first, so a call on a finished tween
 * changes nothing, and setters still return a handle for chaining. Sequences grow by two marks on
 * their state: `Duration`, the end of the timeline, where `Append` goes, and `LastAppendTime`,
 * where `Join` goes.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenState.h"

namespace engine {
namespace {

std::shared_ptr<TweenState> Living(const std::weak_ptr<TweenState>& state) {
    auto locked = state.lock();
    return locked && locked->IsAlive() ? locked : nullptr;
}

template <class Field, class Value>
Tween Set(const std::weak_ptr<TweenState>& state, Field TweenState::* field, Value value) {
    if (const auto living = Living(state)) (*living).*field = std::move(value);
    return Tween(state);
}

using Callback = TweenState::Callback;

}  // namespace

Tween::operator bool() const {
    return Living(_state) != nullptr;
}

Tween Tween::SetEase(Ease ease) const {
    return Set(_state, &TweenState::Easing, ease);
}
Tween Tween::SetEase(Curve curve) const {
    return Set(_state, &TweenState::Easing, std::move(curve));
}
Tween Tween::SetDelay(float seconds) const {
    return Set(_state, &TweenState::Delay, std::max(seconds, 0.0f));
}
Tween Tween::SetRelative() const {
    return Set(_state, &TweenState::Relative, true);
}
Tween Tween::UseRealTime() const {
    return Set(_state, &TweenState::RealTime, true);
}

Tween Tween::SetLoops(int count, LoopType type) const {
    Set(_state, &TweenState::Looping, type);
    return Set(_state, &TweenState::Loops, count);
}

Tween Tween::OnUpdate(const Lifetime& owner, Action action) const {
    return Set(_state, &TweenState::OnUpdate, Callback{owner, std::move(action)});
}

Tween Tween::OnComplete(const Lifetime& owner, Action action) const {
    return Set(_state, &TweenState::OnComplete, Callback{owner, std::move(action)});
}

void Tween::Kill() const {
    if (const auto state = Living(_state)) state->End();
}

void Tween::Complete() const {
    const auto state = Living(_state);
    if (!state || state->IsEndless()) return;
    state->Seek(state->TotalTime());
    // `Seek` leaves a tween with a parent alive, so that it can be rewound; a child completed by
    // hand is ended here.
    state->End();
}

// Starts with no length and grows with its entries. Any easing but linear would bend the whole
// timeline, since the eased share becomes the position on it.
Sequence::Sequence(const Object& owner) : Tween(TweenList::Current().Add(owner, 0)) {
    SetEase(Ease::Linear);
}

Sequence Sequence::Append(const Tween& tween) const {
    // Append 2 s, then 1 s: the second starts at 2 and `Duration` becomes 3. A `Join` after that
    // starts at 2 as well.
    if (const auto state = Living(_state)) state->LastAppendTime = state->Duration;
    return Join(tween);
}

Sequence Sequence::Join(const Tween& tween) const {
    const auto state = Living(_state);
    return state ? Insert(static_cast<float>(state->LastAppendTime), tween) : *this;
}

Sequence Sequence::Insert(float time, const Tween& tween) const {
    const auto state = Living(_state);
    const auto child = Living(tween._state);
    // A tween has one parent at most, and a sequence cannot hold itself.
    if (state && child && child != state && !child->Parent) state->Insert({time, child, {}});
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    // With `Duration` at 2, a pause of 0.5 leaves the marks at 2 and 2.5: `Append` goes on at 2.5,
    // while `Join` starts together with the pause.
    if (const auto state = Living(_state))
        state->LastAppendTime = std::exchange(state->Duration, state->Duration + seconds);
    return *this;
}

Sequence Sequence::AppendCallback(Action action) const {
    const auto state = Living(_state);
    return state ? InsertCallback(static_cast<float>(state->Duration), std::move(action)) : *this;
}

Sequence Sequence::InsertCallback(float time, Action action) const {
    if (const auto state = Living(_state)) state->Insert({time, nullptr, std::move(action)});
    return *this;
}

}  // namespace engine
