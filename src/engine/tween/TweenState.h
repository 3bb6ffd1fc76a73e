#pragma once

#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

/// A tween or a sequence as the tween pass plays it.
struct TweenState {
    struct Callback {
        Lifetime Owner;
        Action Run;
        void operator()() const;
    };

    /// A place on a sequence's timeline: a tween, or else a callback.
    struct Entry {
        double Time = 0;
        std::shared_ptr<TweenState> Child;
        Action Run;
    };

    /// Takes the share of the way travelled.
    using Writer = std::function<void(float)>;

    bool IsAlive() const { return !Ended && Target; }
    bool IsEndless() const { return Loops < 0; }
    /// With the delay; an endless tween counts one loop.
    double TotalTime() const { return Delay + Duration * std::max(Loops, 1); }

    /// Moves to `time`, counted from before the delay. Callbacks run only on the way forward.
    void Seek(double time);
    /// Back to before the start, for the next loop of the enclosing sequence.
    void Rewind();
    void End();
    void Insert(Entry entry);

    Lifetime Target;
    /// Reads the start value. Empty for a sequence.
    std::function<Writer(bool relative)> Begin;
    Writer Write;
    std::vector<Entry> Entries;
    double LastAppendTime = 0;

    std::variant<Ease, Curve> Easing = Ease::OutQuad;
    double Duration = 0;
    double Delay = 0;
    int Loops = 1;
    LoopType Looping = LoopType::Restart;
    bool Relative = false;
    bool RealTime = false;
    Callback OnUpdate, OnComplete;

    /// The sequence that plays this one.
    TweenState* Parent = nullptr;
    double Time = 0;
    bool Started = false;
    bool AtEnd = false;
    bool Ended = false;

private:
    float Eased(float t) const;
    void Pose(int loop, double time, bool forward);
    void PoseEntries(double time, bool forward);

    int _loop = 0;
    double _timelineTime = -1;
};

/// Every tween of the world, in the order made.
class TweenList {
public:
    static TweenList& Current();
    TweenList();

    std::shared_ptr<TweenState> Add(const Object& target, double seconds);
    std::vector<std::shared_ptr<TweenState>> Living(const Object& target) const;

private:
    void Advance();

    Object _owner;
    std::vector<std::shared_ptr<TweenState>> _tweens;
};

}  // namespace engine
