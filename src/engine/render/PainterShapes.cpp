// Boxes and lines are plain triangles whose edges fade over one pixel, so they are sharp at any scale and
// need no rasters.
#include <array>

#include "engine/render/Painter.h"

namespace engine {
namespace {

// Reached by radii above about 297 pixels; it also sets the size of the table in `QuarterCircle`.
constexpr int MostSteps = 32;

Rect Grown(Rect rect, float by) {
    return {rect.Min - Vec2{by, by}, rect.Max + Vec2{by, by}};
}

float HalfShorterSide(Rect rect) {
    return std::min(rect.Width(), rect.Height()) / 2;
}

/// How many straight pieces make a quarter circle look round.
int StepsFor(float radiusInPixels) {
    // A radius of 16 pixels gives 4 * 1.8 = 7.2, so 8 pieces.
    return static_cast<int>(std::clamp<float>(std::ceil(std::sqrt(radiusInPixels) * 1.8f), 1, MostSteps));
}

// One count serves all four corners, taken from the largest radius, so that every outline of a box
// has equally many vertices and can be joined to the next.
int StepsFor(Rect rect, const Radii& radius, float outset, float pixelsPerUnit) {
    const float largest =
        std::max({0.0f, radius.TopLeft, radius.TopRight, radius.BottomRight, radius.BottomLeft});
    return StepsFor((std::min(largest, HalfShorterSide(rect)) + outset) * pixelsPerUnit);
}

/// The directions from 0 to 90 degrees.
const std::vector<Vec2>& QuarterCircle(int steps) {
    // Filled at the first use of each step count and unchanged afterwards, so the returned
    // reference stays good.
    static std::array<std::vector<Vec2>, MostSteps + 1> known;
    auto& directions = known[steps];
    // The size grows with each push and so is the index of the next direction: 2 steps give 0, 45
    // and 90 degrees.
    while (std::ssize(directions) <= steps)
        directions.push_back(Vec2{1, 0}.Rotated(90.0f * directions.size() / steps));
    return directions;
}

// Each quarter has both its ends, so 8 steps make 4 * 9 = 36 vertices.
int OutlineLength(int steps) {
    return 4 * (steps + 1);
}

}  // namespace

// Appends one ring of `OutlineLength(steps)` vertices, counterclockwise from the right end of the
// top right corner. Rings with the same `steps` match vertex by vertex, which `CloseBand` needs;
// the caller closes each ring before it adds the next.
void Painter::AddOutline(Rect rect, const Radii& radius, float outset, int steps, float alpha) {
    const float limit = HalfShorterSide(rect);
    // An inset deeper than half the shorter side would turn the rect inside out; here it ends as a
    // line or a point.
    outset = std::max(outset, -limit);
    const Rect edge = Grown(rect, outset);
    const auto corner = [&](Vec2 point, float cornerRadius, Vec2 from, Vec2 to) {
        // A square corner stays square.
        const float r = cornerRadius > 0 ? std::max(0.0f, std::min(cornerRadius, limit) + outset) : 0;
        // With a corner at (100, 50) and r = 10 the centre is (90, 40). With r = 0 all vertices
        // fall on the corner, which keeps the count the same.
        const Vec2 centre = point - (from + to) * r;
        for (const Vec2 direction : QuarterCircle(steps)) {
            _mesh.Vertices.push_back(
                {centre + (from * direction.x + to * direction.y) * r, {}, {1, 1, 1, alpha}});
        }
    };
    corner(edge.Max, radius.TopRight, {1, 0}, {0, 1});
    corner({edge.Min.x, edge.Max.y}, radius.TopLeft, {0, 1}, {-1, 0});
    corner(edge.Min, radius.BottomLeft, {-1, 0}, {0, -1});
    corner({edge.Max.x, edge.Min.y}, radius.BottomRight, {0, -1}, {1, 0});
}

// Rings run from `reach` inside the edge to `reach` outside it, with alpha falling from 1 to 0.
// Without blur, that is one band a pixel wide.
void Painter::AddSoftBox(Rect rect, const Radii& radius, float blur) {
    const float halfPixel = 1 / (_pixelsPerUnit.x + _pixelsPerUnit.y);
    const float reach = std::max(blur, halfPixel);
    const int bands = blur > 2 * halfPixel ? 6 : 1;
    const int steps = StepsFor(rect, radius, blur, _pixelsPerUnit.x);
    for (int band = 0; band <= bands; ++band) {
        const float t = float(band) / bands;
        // A smooth step: at t = 0.5 the ring lies on the box's own edge and has an alpha of 0.5.
        AddOutline(rect, radius, Lerp(-reach, reach, t), steps, 1 - t * t * (3 - 2 * t));
        if (band == 0) {
            _mesh.CloseFan(OutlineLength(steps));
        } else {
            _mesh.CloseBand(OutlineLength(steps));
        }
    }
}

void Painter::AddBorder(Rect rect, const Radii& radius, float width) {
    const float pixel = 2 / (_pixelsPerUnit.x + _pixelsPerUnit.y);
    // A border thinner than a pixel is drawn one pixel wide but fainter: a quarter of a pixel gets
    // an alpha of 0.25. This must be read before `width` is raised.
    const float alpha = std::min(1.0f, width / pixel);
    const int steps = StepsFor(rect, radius, 0, _pixelsPerUnit.x);
    width = std::max(width, pixel);
    // The innermost ring is not closed as a fan, so the inside stays empty. For a width of 3 and a
    // pixel of 1 the rings lie at -3.5, -2.5, -0.5 and 0.5, with alphas 0, 1, 1 and 0.
    AddOutline(rect, radius, -width - pixel / 2, steps, 0);
    for (const auto& [outset, strength] :
         {std::pair{pixel / 2 - width, alpha}, {-pixel / 2, alpha}, {pixel / 2, 0}}) {
        AddOutline(rect, radius, outset, steps, strength);
        _mesh.CloseBand(OutlineLength(steps));
    }
}

void Painter::DrawBox(Rect rect, const BoxPaint& paint) {
    if (_opacity <= 0 || rect.IsEmpty()) return;
    // The length of the offset covers a shadow in any direction: (3, 4) adds 5 on every side.
    if (!IsVisible(Grown(rect, paint.ShadowBlur + paint.ShadowOffset.Length()))) return;
    if (Snaps()) {
        rect = {Snapped(rect.Min), Snapped(rect.Max)};
        // Both edges of a thin box may snap to the same pixel; it then still gets one pixel, which
        // is 0.5 units at 2 pixels a unit.
        rect.Max = {std::max(rect.Max.x, rect.Min.x + 1 / _pixelsPerUnit.x),
                    std::max(rect.Max.y, rect.Min.y + 1 / _pixelsPerUnit.y)};
    }

    if (paint.ShadowColor.a > 0) {
        AddSoftBox({rect.Min + paint.ShadowOffset, rect.Max + paint.ShadowOffset}, paint.Radius,
                   paint.ShadowBlur);
        _mesh.Shade(rect, paint.ShadowColor);
    }
    if (!paint.Colors.IsClear()) {
        // Only vertices from here on take the fill's colours; without the index the shadow would
        // be coloured over. The border does the same.
        const int first = _mesh.Count();
        AddSoftBox(rect, paint.Radius, 0);
        _mesh.Shade(rect, paint.Colors, first);
    }
    if (paint.BorderWidth > 0 && !paint.BorderColors.IsClear()) {
        const int first = _mesh.Count();
        AddBorder(rect, paint.Radius, paint.BorderWidth);
        _mesh.Shade(rect, paint.BorderColors, first);
    }
    _mesh.Cut(rect, paint.Part);
    Submit(nullptr);
}

// Draws a capsule: a filled inner outline and a clear one a pixel further out. At one pixel a
// unit, a width of 4 gives radii of 1.5 and 2.5.
void Painter::AddStroke(Vec2 from, Vec2 to, Vec2 widths, Color start, Color end) {
    const float halfPixel = 1 / (_pixelsPerUnit.x + _pixelsPerUnit.y);
    // Points that coincide have no direction; any will do, as the two caps then make a round dot.
    const Vec2 along = Distance(from, to) > 1e-4f ? (to - from).Normalized() : Vec2{1, 0};
    const Vec2 across{-along.y, along.x};
    const int steps = StepsFor(std::max({0.0f, widths.x, widths.y}) / 2 * _pixelsPerUnit.x);
    // Half a circle from two quarters. A `side` of -1 turns it round, so the cap at `from` goes on
    // where the one at `to` ended, and both together have the four quarters that `OutlineLength`
    // counts.
    const auto cap = [&](Vec2 centre, float radius, float side, Color color) {
        for (const auto& [a, b] : {std::pair{-across, along}, {along, across}}) {
            for (const Vec2 direction : QuarterCircle(steps)) {
                const Vec2 outward = (a * direction.x + b * direction.y) * side;
                _mesh.Vertices.push_back({centre + outward * std::max(0.0f, radius), {}, color});
            }
        }
    };
    cap(to, widths.y / 2 - halfPixel, 1, end);
    cap(from, widths.x / 2 - halfPixel, -1, start);
    _mesh.CloseFan(OutlineLength(steps));
    cap(to, widths.y / 2 + halfPixel, 1, end.WithAlpha(0));
    cap(from, widths.x / 2 + halfPixel, -1, start.WithAlpha(0));
    _mesh.CloseBand(OutlineLength(steps));
}

void Painter::DrawLine(std::span<const Vec2> points, float startWidth, float endWidth, Color start,
                       Color end) {
    if (_opacity <= 0 || _pixelsPerUnit.x <= 0 || _clips.back().IsEmpty()) return;
    float length = 0;
    for (std::size_t i = 1; i < points.size(); ++i) length += Distance(points[i - 1], points[i]);
    // One point that is infinite or not a number spoils the sum, and the whole line is left out.
    if (!std::isfinite(length)) return;

    float covered = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Width and colour follow the distance covered, not the number of points: at 0, 30 and
        // 100, a width from 10 to 0 is 7 at the middle point.
        const float from = InverseLerp(0, length, covered);
        covered += Distance(points[i - 1], points[i]);
        const float to = InverseLerp(0, length, covered);
        AddStroke(points[i - 1], points[i],
                  {Lerp(startWidth, endWidth, from), Lerp(startWidth, endWidth, to)}, Lerp(start, end, from),
                  Lerp(start, end, to));
    }
    Submit(nullptr);
}

}  // namespace engine
