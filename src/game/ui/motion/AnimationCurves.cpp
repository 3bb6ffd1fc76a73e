/*
 * Builds each easing curve from weighted keyframes on the first call and returns a reference to
 * that one static object, so callers may hold the reference without copying the curve.
 */
#include "game/ui/motion/AnimationCurves.h"

namespace Pelvar::AnimationCurves {
namespace {

// The weights are given per side: inWeight shapes the approach to the key, outWeight the departure
// from it.
Keyframe Flat(float time, float value, float inWeight, float outWeight) {
    return {.Time = time, .Value = value, .InWeight = inWeight, .OutWeight = outWeight};
}

}  // namespace

const Curve& STANDARD_EASE_IN() {
    static const Curve curve({Flat(0, 0, 0, 0.4f), Flat(1, 1, 0.8f, 0)});
    return curve;
}

const Curve& STANDARD_EASE_OUT() {
    static const Curve curve({Flat(0, 1, 0, 0.4f), Flat(1, 0, 0.8f, 0)});
    return curve;
}

const Curve& ACCELERATE_EASE() {
    static const Curve curve({Flat(0, 0, 0, 0), Flat(1, 1, 0.8f, 0)});
    return curve;
}

const Curve& DECCELERATE_EASE() {
    static const Curve curve({Flat(0, 1, 0, 0.4f), Flat(1, 0, 0, 0)});
    return curve;
}

const Curve& SUCCESS_CURVE() {
    static const Curve curve({Flat(0, 0, 0, 0.2f), Flat(0.8f, 1, 0.4f, 0.4f), Flat(1, 0, 0.2f, 0)});
    return curve;
}

}  // namespace Pelvar::AnimationCurves
