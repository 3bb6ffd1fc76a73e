/*
 * Evaluates a keyframed curve: finds the two keys around a time, solves the segment's time Bézier
 * for its parameter, and puts that into the value Bézier.
 */
#include "engine/tween/Curve.h"

#include <algorithm>

namespace engine {
namespace {

double Bezier(double p0, double p1, double p2, double p3, double u) {
    const double v = 1 - u;
    return v * v * v * p0 + 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u * p3;
}

}  // namespace

float Curve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    if (time <= _keys.front().Time) return _keys.front().Value;
    // The negated test also catches a NaN time, which must not reach the search.
    if (!(time < _keys.back().Time)) return _keys.back().Value;

    // The checks above guarantee a key on either side, so `span` is above 0.
    const auto next = std::ranges::upper_bound(_keys, time, {}, &Keyframe::Time);
    const Keyframe& from = *std::prev(next);
    const Keyframe& to = *next;
    if (time == from.Time) return from.Value;
    const double span = to.Time - from.Time;
    const double share = (time - from.Time) / span;

    // Time only grows along a segment, so halving finds the parameter even where a handle has no length.
    double low = 0;
    double high = 1;
    // After 26 halvings the interval is about 1.5e-8 wide, finer than a float near 1 can tell.
    for (int i = 0; i < 26; ++i) {
        const double middle = (low + high) / 2;
        (Bezier(0, from.OutWeight, 1 - to.InWeight, 1, middle) < share ? low : high) = middle;
    }
    return static_cast<float>(Bezier(from.Value, from.Value + from.OutTangent * from.OutWeight * span,
                                     to.Value - to.InTangent * to.InWeight * span, to.Value,
                                     (low + high) / 2));
}

}  // namespace engine
