/*
 * Builds the ready-made tweens and finds running ones by target. Each builder hands `Make` a
 * function that the tween calls once its delay is over; that function reads the start value and
 * returns the writer, which then receives the eased share on every step. Plain properties go
 * through `Between`, punches and shakes through `Wobble`, which adds a spring-shaped offset to the
 * resting value. The lambdas hold plain references to the node, which is also the target, so they
 * stop being called when it dies.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/tween/TweenState.h"

namespace engine::Tweens {
namespace {

using Writer = TweenState::Writer;

// The list owns the state, so the tween plays even if the returned handle is dropped.
Tween Make(const Object& target, float seconds, std::function<Writer(bool)> begin) {
    const auto state = TweenList::Current().Add(target, seconds);
    state->Begin = std::move(begin);
    return Tween(state);
}

template <class T>
Tween Between(const Object& target, std::function<T()> get, std::function<void(T)> set, T end,
              float seconds) {
    // From 10 with an end of 20, half way is 15; taken as relative, the end is 30. The share can
    // leave 0 to 1, with an incremental loop for example: 1.5 gives 25.
    return Make(target, seconds, [get = std::move(get), set = std::move(set), end](bool relative) -> Writer {
        const T from = get();
        const T to = relative ? from + end : end;
        // Interpolating would miss the end value by a rounding error.
        return [set, from, to](float share) { set(share == 1 ? to : LerpUnclamped(from, to, share)); };
    });
}

// A getter and setter of `Node` as one value, so that `Both` and `Axis` serve every property
// below.
struct Property {
    Vec2 (Node::*Get)() const;
    void (Node::*Set)(Vec2);
};

constexpr Property WorldPosition{&Node::Position, &Node::SetPosition};
constexpr Property LocalPosition{&Node::LocalPosition, &Node::SetLocalPosition};
constexpr Property AnchoredPosition{&Node::AnchoredPosition, &Node::SetAnchoredPosition};
constexpr Property LocalScale{&Node::LocalScale, &Node::SetLocalScale};
constexpr Property Size{&Node::SizeDelta, &Node::SetSizeDelta};

Tween Both(Node& node, Property property, Vec2 end, float seconds) {
    return Between<Vec2>(node, std::bind_front(property.Get, &node), std::bind_front(property.Set, &node),
                         end, seconds);
}

Tween Axis(Node& node, Property property, float Vec2::* axis, float end, float seconds) {
    const auto set = [&node, property, axis](float value) {
        // Reads both axes afresh on each write and replaces one, so that `MoveX` and `MoveY` can
        // run on the same node at once.
        Vec2 both = (node.*property.Get)();
        both.*axis = value;
        (node.*property.Set)(both);
    };
    return Between<float>(
        node, [&node, property, axis] { return (node.*property.Get)().*axis; }, set, end, seconds);
}

// Moves the property along `offset`, which is zero at both ends.
Tween Wobble(Node& node, Property property, float seconds, std::function<Vec2(float)> offset) {
    return Make(node, seconds,
                [&node, property, offset = std::move(offset)](bool) -> Writer {
                    // The resting value is read when the tween begins and each write starts from
                    // it, so offsets do not add up. The easing is linear because the offset
                    // already carries the shape; another one would distort its timing.
                    return [&node, property, offset, rest = (node.*property.Get)()](float t) {
                        (node.*property.Set)(rest + offset(t));
                    };
                })
        .SetEase(Ease::Linear);
}

int Swings(float seconds, int vibrato) {
    // 0.5 s at 10 a second makes 5 swings. Fewer than 2 would leave `Spring` without a turning
    // point, and nothing would move.
    return std::max(2, static_cast<int>(seconds * static_cast<float>(vibrato)));
}

// Turning points that shrink evenly from full strength to rest.
Curve Spring(int swings, const std::function<float(int)>& direction) {
    std::vector<Keyframe> keys{{0, 0}};
    // With 5 swings the turning points lie at 0.14, 0.34, 0.54 and 0.74, with strengths 1, 0.8,
    // 0.6 and 0.4. The last swing is the way back to rest, so there is one point fewer than
    // swings.
    for (int i = 0; i < swings - 1; ++i) {
        const float spent = static_cast<float>(i) / static_cast<float>(swings);
        keys.push_back({spent + 0.7f / static_cast<float>(swings), direction(i) * (1 - spent)});
    }
    keys.push_back({1, 0});
    return Curve(std::move(keys));
}

Curve Punch(float seconds, int vibrato, float elasticity) {
    // Even points swing out, odd ones back. An elasticity of 0 puts the odd ones at rest, so the
    // value does not cross to the other side.
    return Spring(Swings(seconds, vibrato),
                  [elasticity](int i) { return i % 2 == 0 ? 1 : -Clamp01(elasticity); });
}

Tween Punch(Node& node, Property property, Vec2 strength, float seconds, Curve spring) {
    return Wobble(node, property, seconds,
                  [strength, spring = std::move(spring)](float t) { return strength * spring.Evaluate(t); });
}

// Works on the copy from `Living`. A tween that an earlier call has ended is skipped by its own
// handle.
void ForEach(const Object& target, void (Tween::*call)() const) {
    for (const auto& state : TweenList::Current().Living(target)) (Tween(state).*call)();
}

}  // namespace

// The three overloads differ in the value type alone, which `Between` deduces from the getter and
// setter.
Tween To(const Object& target, std::function<float()> get, std::function<void(float)> set, float end,
         float seconds) {
    return Between(target, std::move(get), std::move(set), end, seconds);
}

Tween To(const Object& target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
         float seconds) {
    return Between(target, std::move(get), std::move(set), end, seconds);
}

Tween To(const Object& target, std::function<Color()> get, std::function<void(Color)> set, Color end,
         float seconds) {
    return Between(target, std::move(get), std::move(set), end, seconds);
}

Tween Value(const Object& target, float from, float to, float seconds, std::function<void(float)> set) {
    // The getter returns the fixed start. `SetRelative` would therefore end at `from + to`.
    return Between<float>(target, [from] { return from; }, std::move(set), to, seconds);
}

Tween Move(Node& node, Vec2 position, float seconds) {
    return Both(node, WorldPosition, position, seconds);
}
Tween MoveX(Node& node, float x, float seconds) {
    return Axis(node, WorldPosition, &Vec2::x, x, seconds);
}
Tween MoveY(Node& node, float y, float seconds) {
    return Axis(node, WorldPosition, &Vec2::y, y, seconds);
}
Tween LocalMove(Node& node, Vec2 position, float seconds) {
    return Both(node, LocalPosition, position, seconds);
}
Tween AnchorMove(Node& node, Vec2 position, float seconds) {
    return Both(node, AnchoredPosition, position, seconds);
}
Tween AnchorMoveX(Node& node, float x, float seconds) {
    return Axis(node, AnchoredPosition, &Vec2::x, x, seconds);
}
Tween AnchorMoveY(Node& node, float y, float seconds) {
    return Axis(node, AnchoredPosition, &Vec2::y, y, seconds);
}
Tween Scale(Node& node, Vec2 scale, float seconds) {
    return Both(node, LocalScale, scale, seconds);
}
// The same factor on both axes.
Tween Scale(Node& node, float scale, float seconds) {
    return Scale(node, Vec2{scale, scale}, seconds);
}
Tween SizeDelta(Node& node, Vec2 size, float seconds) {
    return Both(node, Size, size, seconds);
}

Tween Rotate(Node& node, float degrees, float seconds) {
    return Make(node, seconds, [&node, degrees](bool relative) -> Writer {
        const float from = node.LocalRotation();
        // From 350 to 10 the short way is 20, so half way writes 360. A relative turn keeps its
        // full size: 720 makes two rounds.
        const float turn = relative ? degrees : DeltaAngle(from, degrees);
        const float to = relative ? from + degrees : degrees;
        return [&node, from, turn, to](float share) {
            // Lands on the angle asked for, 10 in that case, and not on 370.
            node.SetLocalRotation(share == 1 ? to : from + turn * share);
        };
    });
}

Tween RotateBy(Node& node, float degrees, float seconds) {
    // Setting the flag after `Rotate` is in time, because it is read when the tween begins, in a
    // later pass.
    return Rotate(node, degrees, seconds).SetRelative();
}

Tween PunchScale(Node& node, Vec2 strength, float seconds, int vibrato, float elasticity) {
    return Punch(node, LocalScale, strength, seconds, Punch(seconds, vibrato, elasticity));
}

Tween PunchPosition(Node& node, Vec2 strength, float seconds, int vibrato, float elasticity) {
    return Punch(node, AnchoredPosition, strength, seconds, Punch(seconds, vibrato, elasticity));
}

Tween PunchRotation(Node& node, float degrees, float seconds, int vibrato, float elasticity) {
    // Here the spring is the easing itself: its value scales the turn, and its final 0 brings the
    // node back to the start angle. A later `SetEase` would replace the spring and turn the punch
    // into a plain rotation.
    return RotateBy(node, degrees, seconds).SetEase(Punch(seconds, vibrato, elasticity));
}

Tween ShakePosition(Node& node, Vec2 strength, float seconds, int vibrato) {
    // Half to full strength, with the sign changing from one turning point to the next.
    const auto jitter = [](int i) { return Random::Range(0.5f, 1.0f) * (i % 2 == 0 ? 1.0f : -1.0f); };
    const int swings = Swings(seconds, vibrato);
    // One swing more on y keeps the two axes from turning at the same moments. The random points
    // are drawn here, once, so a looping shake repeats its path.
    return Wobble(node, AnchoredPosition, seconds,
                  [strength, x = Spring(swings, jitter), y = Spring(swings + 1, jitter)](float t) {
                      return strength * Vec2{x.Evaluate(t), y.Evaluate(t)};
                  });
}

Tween Tint(Tinted& target, Color color, float seconds) {
    return Between<Color>(target, std::bind_front(&Tinted::GetColor, &target),
                          std::bind_front(&Tinted::SetColor, &target), color, seconds);
}

void Kill(const Object& target) {
    ForEach(target, &Tween::Kill);
}
void Complete(const Object& target) {
    ForEach(target, &Tween::Complete);
}

bool IsTweening(const Object& target) {
    // True during the delay as well, since a waiting tween is alive.
    return !TweenList::Current().Living(target).empty();
}

}  // namespace engine::Tweens
