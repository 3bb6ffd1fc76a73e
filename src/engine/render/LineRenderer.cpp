/*
 * Draws a line through points as one smooth stroke, or as evenly spaced round dots whose size and
 * colour run from start to end along its length.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/Painter.h"

namespace engine {

void LineRenderer::Draw(Painter& painter) {
    if (UseWorldSpace) painter.SetTransform({});
    const Color start = StartColor * GetColor();
    const Color end = EndColor * GetColor();
    if (DotSpacing <= 0) return painter.DrawLine(Points, StartWidth, EndWidth, start, end);

    float length = 0;
    for (std::size_t i = 1; i < Points.size(); ++i) length += Distance(Points[i - 1], Points[i]);
    // With an infinite length the dot loop below would never end.
    if (!std::isfinite(length)) return;

    float covered = 0;
    int dot = 0;
    for (std::size_t i = 1; i < Points.size(); ++i) {
        const float before = std::exchange(covered, covered + Distance(Points[i - 1], Points[i]));
        // The dot number carries on across corners, so the spacing does too: two segments of
        // length 3 with a spacing of 2 get dots at 0, 2 and 4.
        for (; dot * DotSpacing < covered; ++dot) {
            const float at = dot * DotSpacing;
            const Vec2 centre = Lerp(Points[i - 1], Points[i], InverseLerp(before, covered, at));
            const float radius = Lerp(StartWidth, EndWidth, at / length) / 2;
            painter.DrawBox({centre - Vec2{radius, radius}, centre + Vec2{radius, radius}},
                            {.Colors = Lerp(start, end, at / length), .Radius = radius});
        }
    }
}

}  // namespace engine
