/*
 * Maps progress from 0 to 1 onto an eased share. `Evaluate` settles both ends, then picks a curve,
 * which `Out` and `InOut` derive from the "in" shapes; the bounce is written directly.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// Each family is written as its "in" form; the others are reflections of it.
using Shape = float (*)(float);
float Sine(float t) {
    return 1 - std::cos(t * Pi / 2);
}
float Quad(float t) {
    return t * t;
}
float Cubic(float t) {
    return t * t * t;
}
float Expo(float t) {
    // This gives about 0.001 at 0, so the exact start comes from the check in `Evaluate`.
    return std::exp2(10 * (t - 1));
}
float Back(float t) {
    // Dips below 0 first: at 0.5 it gives about -0.088.
    return t * t * (2.70158f * t - 1.70158f);
}
float Elastic(float t) {
    return Expo(t) * std::cos((1 - t) * 2 * Pi / 0.3f);
}

float Out(Shape in, float t) {
    return 1 - in(1 - t);
}
float InOut(Shape in, float t) {
    // Two half-size copies meet at 0.5: `Quad` gives 0.125 at 0.25 and 0.875 at 0.75.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float OutBounce(float t) {
    // As 7.5625 is 2.75 squared, neighbouring arcs meet at 1: the second starts at 0.25 + 0.75.
    const auto arc = [t](float centre, float top) { return 7.5625f * Quad(t - centre / 2.75f) + top; };
    if (t < 1 / 2.75f) return arc(0, 0);
    if (t < 2 / 2.75f) return arc(1.5f, 0.75f);
    if (t < 2.5f / 2.75f) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

}  // namespace

float Evaluate(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return Sine(t);
        case Ease::OutSine: return Out(Sine, t);
        case Ease::InOutSine: return InOut(Sine, t);
        case Ease::InQuad: return Quad(t);
        case Ease::OutQuad: return Out(Quad, t);
        case Ease::InOutQuad: return InOut(Quad, t);
        case Ease::InCubic: return Cubic(t);
        case Ease::OutCubic: return Out(Cubic, t);
        case Ease::InOutCubic: return InOut(Cubic, t);
        case Ease::InExpo: return Expo(t);
        case Ease::OutExpo: return Out(Expo, t);
        case Ease::InOutExpo: return InOut(Expo, t);
        case Ease::InBack: return Back(t);
        case Ease::OutBack: return Out(Back, t);
        case Ease::InOutBack: return InOut(Back, t);
        case Ease::OutElastic: return Out(Elastic, t);
        case Ease::OutBounce: return OutBounce(t);
    }
    return t;
}

}  // namespace engine
