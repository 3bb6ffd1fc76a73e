/*
 * Plays tweens and sequences. Once per world update `Advance` seeks the tweens that have no
 * parent; `Seek` works out the loop, `Pose` eases the time within it, and the result goes either
 * to `Write` or, for a sequence, to `PoseEntries`, which seeks the children in turn. User code
 * runs in the middle of this and may kill the tween, so `IsAlive` is asked again after such steps.
 * Ended tweens stay in the list until the pass is over.
 */
#include "engine/tween/TweenState.h"

#include <algorithm>
#include <ranges>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

void TweenState::Callback::operator()() const {
    if (Owner) RunLogged([this] { Call(Run); });
}

float TweenState::Eased(float t) const {
    if (const auto* curve = std::get_if<Curve>(&Easing)) return curve->Evaluate(t);
    return Evaluate(std::get<Ease>(Easing), t);
}

void TweenState::Seek(double time) {
    const bool forward = time >= Time;
    const bool reachesEnd = !IsEndless() && time >= TotalTime() - TimeTolerance;
    const bool wasWaiting = !Started || Time < Delay - TimeTolerance;
    Time = time;
    // A child that is past its end is sought again on each pass of its sequence; without the
    // `AtEnd` test it would complete every time.
    if (!IsAlive() || (AtEnd && reachesEnd) || (wasWaiting && time < Delay - TimeTolerance)) return;

    // Happens once, even after `Rewind`, so later loops keep the first start value.
    if (!std::exchange(Started, true) && Begin) Write = Begin(Relative);

    // With a delay of 1, a duration of 2 and 3 loops, time 6 gives 5 played, loop 2, position 1.
    // At 7 the division would give loop 3, so the end is pinned to loop 2 at its full duration.
    const double played = std::max(time - Delay, 0.0);
    const int loop = reachesEnd     ? std::max(Loops, 1) - 1
                     : Duration > 0 ? static_cast<int>(played / Duration)
                                    : 0;
    // Finishes each loop that this step leaves behind, so that callbacks near its end still run
    // after a long frame.
    for (; _loop < loop && IsAlive(); ++_loop) {
        Pose(_loop, Duration, true);
        if (Looping == LoopType::Yoyo) continue;
        for (const Entry& entry : Entries | std::views::reverse) {
            if (entry.Child) entry.Child->Rewind();
        }
        // Before zero, so that a callback at time 0 runs again in the next loop.
        _timelineTime = -1;
    }
    if (!IsAlive()) return;
    _loop = loop;
    Pose(loop, reachesEnd ? Duration : played - loop * Duration, forward);
    if (IsAlive()) OnUpdate();

    AtEnd = reachesEnd;
    if (!reachesEnd || !IsAlive()) return;
    // Ended before the completion runs, so its own handle already counts as finished there. A
    // child stays alive for its sequence to rewind.
    if (!Parent) End();
    OnComplete();
}

void TweenState::Pose(int loop, double time, bool forward) {
    const bool returning = Looping == LoopType::Yoyo && loop % 2 == 1;
    const double share = Duration > 0 ? time / Duration : 1;
    const float eased = Eased(static_cast<float>(returning ? 1 - share : share));
    if (Write) {
        // Loop 2 at an eased 0.5 writes 2.5, so each loop goes on from where the last one stopped.
        Write(Looping == LoopType::Incremental ? eased + static_cast<float>(loop) : eased);
    } else {
        PoseEntries(eased * Duration, forward && !returning);
    }
}

void TweenState::PoseEntries(double time, bool forward) {
    const double before = std::exchange(_timelineTime, time);
    // By index: a callback may add entries.
    for (std::size_t i = 0; i < Entries.size() && IsAlive(); ++i) {
        // Going back, the entries are visited last to first, so the earlier of two tweens on one
        // value writes last. The copy outlives a reallocation of `Entries` by a callback.
        const Entry entry = Entries[time >= before ? i : Entries.size() - 1 - i];
        if (entry.Child) {
            entry.Child->Seek(time - entry.Time);
        } else if (forward && before + TimeTolerance < entry.Time && entry.Time <= time + TimeTolerance) {
            // Runs when the step passes its time: 0.4 to 0.6 runs one at 0.5, and the next step,
            // from 0.6, does not.
            Callback{Target, entry.Run}();
        }
    }
}

void TweenState::Rewind() {
    if (!Started || !IsAlive()) return;
    if (Write) Write(Eased(0));
    // In reverse, so the earliest tween of a value has the last word on where it starts.
    for (const Entry& entry : Entries | std::views::reverse) {
        if (entry.Child) entry.Child->Rewind();
    }
    Time = _timelineTime = -1;
    _loop = 0;
    AtEnd = false;
}

void TweenState::End() {
    Ended = true;
    for (const Entry& entry : Entries) {
        if (entry.Child) entry.Child->End();
    }
}

void TweenState::Insert(Entry entry) {
    if (entry.Child) {
        entry.Child->Parent = this;
        // An endless child would leave the sequence without an end, so it plays once. This has to
        // come before `TotalTime` is read.
        entry.Child->Loops = std::max(entry.Child->Loops, 1);
    }
    Duration = std::max(Duration, entry.Time + (entry.Child ? entry.Child->TotalTime() : 0));
    // The upper bound puts an entry behind those with the same time, which keeps the order of
    // adding.
    const auto place = std::ranges::upper_bound(Entries, entry.Time, {}, &Entry::Time);
    Entries.insert(place, std::move(entry));
}

TweenList& TweenList::Current() {
    return World::Current().Service<TweenList>();
}

TweenList::TweenList() {
    World::Current().Updated.Add(_owner, [this] { Advance(); });
}

std::shared_ptr<TweenState> TweenList::Add(const Object& target, double seconds) {
    const auto& tween = _tweens.emplace_back(std::make_shared<TweenState>());
    tween->Target = target.Life();
    tween->Duration = std::max(seconds, 0.0);
    return tween;
}

// The result is a copy, so the caller may start or end tweens while going through it.
std::vector<std::shared_ptr<TweenState>> TweenList::Living(const Object& target) const {
    std::vector<std::shared_ptr<TweenState>> found;
    for (const auto& tween : _tweens) {
        if (tween->IsAlive() && tween->Target == target.Life()) found.push_back(tween);
    }
    return found;
}

void TweenList::Advance() {
    // The count is taken up front: tweens made during the pass wait for the next one. The list may
    // reallocate meanwhile, but the states stay where they are.
    for (std::size_t i = 0, count = _tweens.size(); i < count; ++i) {
        TweenState& tween = *_tweens[i];
        if (tween.Parent || !tween.IsAlive()) continue;
        try {
            tween.Seek(tween.Time + (tween.RealTime ? Time::RealDelta() : Time::Delta()));
        } catch (const std::exception& error) {
            // One failing tween is stopped and logged; the others go on.
            tween.End();
            Log::Error(error.what());
        }
    }
    for (const auto& tween : _tweens) {
        if (!tween->Target) tween->End();
    }
    std::erase_if(_tweens, [](const auto& tween) { return tween->Ended; });
}

}  // namespace engine
