#pragma once

#include "engine/core/Math.h"

namespace engine {

/// Distances inward from the four edges of a rectangle. Left and right swap where the layout mirrors.
struct Insets {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;

    Vec2 Total() const { return {Left + Right, Top + Bottom}; }
};

enum class Axis { Horizontal, Vertical };

inline float& Along(Vec2& v, Axis axis) {
    return axis == Axis::Horizontal ? v.x : v.y;
}
inline float Along(const Vec2& v, Axis axis) {
    return axis == Axis::Horizontal ? v.x : v.y;
}

/// `Start` is the top, or the side on which reading starts. `Left` and `Right` never mirror.
enum class Align { Start, Center, End, Left, Right };

}  // namespace engine
