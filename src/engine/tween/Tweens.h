#pragma once

#include <functional>

#include "engine/core/Node.h"
#include "engine/core/Tinted.h"
#include "engine/tween/Sequence.h"

/// Starts tweens. The first argument is the target: the tween dies with it, and `Kill` finds it by it.
namespace engine::Tweens {

/// Any value, through a getter and a setter, which may use `target` freely.
Tween To(const Object& target, std::function<float()> get, std::function<void(float)> set, float end,
         float seconds);
Tween To(const Object& target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
         float seconds);
Tween To(const Object& target, std::function<Color()> get, std::function<void(Color)> set, Color end,
         float seconds);
/// From one number to another.
Tween Value(const Object& target, float from, float to, float seconds, std::function<void(float)> set);

Tween Move(Node& node, Vec2 position, float seconds);
Tween MoveX(Node& node, float x, float seconds);
Tween MoveY(Node& node, float y, float seconds);
Tween LocalMove(Node& node, Vec2 position, float seconds);
Tween AnchorMove(Node& node, Vec2 position, float seconds);
Tween AnchorMoveX(Node& node, float x, float seconds);
Tween AnchorMoveY(Node& node, float y, float seconds);
Tween Scale(Node& node, Vec2 scale, float seconds);
Tween Scale(Node& node, float scale, float seconds);
Tween SizeDelta(Node& node, Vec2 size, float seconds);
/// To that local angle by the shortest way.
Tween Rotate(Node& node, float degrees, float seconds);
/// By that many degrees, which may be several turns.
Tween RotateBy(Node& node, float degrees, float seconds);

/// Springs out by `strength` and settles where it began, with `vibrato` swings a second. `elasticity`, from 0
/// to 1, is how far it swings the other way.
Tween PunchScale(Node& node, Vec2 strength, float seconds, int vibrato = 10, float elasticity = 1);
Tween PunchPosition(Node& node, Vec2 strength, float seconds, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Node& node, float degrees, float seconds, int vibrato = 10, float elasticity = 1);
/// Jitters within `strength`, less and less, and ends where it began.
Tween ShakePosition(Node& node, Vec2 strength, float seconds, int vibrato = 10);

Tween Tint(Tinted& target, Color color, float seconds);

/// For a graphic, a sprite or a canvas group.
template <class T>
Tween Fade(T& target, float alpha, float seconds) {
    return To(
        target, [&target] { return target.Alpha(); }, [&target](float a) { target.SetAlpha(a); }, alpha,
        seconds);
}

/// For a filled image.
template <class T>
Tween Fill(T& target, float amount, float seconds) {
    return To(
        target, [&target] { return target.FillAmount(); }, [&target](float a) { target.SetFillAmount(a); },
        amount, seconds);
}

// By target. A node and each of its components are different targets; tweens inside a sequence count too.
void Kill(const Object& target);
void Complete(const Object& target);
bool IsTweening(const Object& target);

}  // namespace engine::Tweens
