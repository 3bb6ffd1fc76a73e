/*
 * Builds and reshapes lists of triangles. The vertices of an outline are appended first, and
 * closing it then indexes the last ones, so it must be closed before other vertices follow.
 * Shading multiplies tints by position, while cutting rebuilds the mesh by clipping each triangle
 * against the half planes of a partial fill.
 */
#include "engine/render/Mesh.h"

namespace engine {
namespace {

/// The points on the side to which the normal points.
struct HalfPlane {
    Vec2 Point;
    Vec2 Normal;

    float Depth(const Vertex& vertex) const { return Dot(vertex.Position - Point, Normal); }
};

// Walks the edges of a convex outline: a corner inside the plane is kept, and an edge that crosses
// the border adds the crossing point. An outline wholly outside comes back empty.
std::vector<Vertex> Clipped(const std::vector<Vertex>& outline, const HalfPlane& plane) {
    std::vector<Vertex> kept;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vertex& a = outline[i];
        const Vertex& b = outline[(i + 1) % outline.size()];
        const float depthA = plane.Depth(a);
        const float depthB = plane.Depth(b);
        if (depthA >= 0) kept.push_back(a);
        if ((depthA >= 0) == (depthB >= 0)) continue;
        // How far from a to b the depth reaches 0: depths of 3 and -1 give 0.75. One depth is
        // negative and the other is not, so the divisor cannot be 0.
        const float t = depthA / (depthA - depthB);
        kept.push_back({Lerp(a.Position, b.Position, t), Lerp(a.Uv, b.Uv, t), Lerp(a.Tint, b.Tint, t)});
    }
    return kept;
}

/// What a fill shows, as convex regions.
std::vector<std::vector<HalfPlane>> Regions(Rect rect, const Fill& fill) {
    const float sign = fill.Reverse ? -1 : 1;
    if (fill.Method != FillMethod::Radial) {
        // Only the coordinate along the normal matters. For x from 0 to 8 and an amount of 0.25,
        // the edge is at 2 and what is left of it stays; reversed, it is at 6 and what is right of
        // it stays.
        const Vec2 edge = Lerp(rect.Min, rect.Max, fill.Reverse ? 1 - fill.Amount : fill.Amount);
        return {{{edge, fill.Method == FillMethod::Horizontal ? Vec2{-sign, 0} : Vec2{0, -sign}}}};
    }
    // The normal towards what the sweep reaches later: starting at 90 degrees, a clockwise sweep
    // of 0 gives one that points right.
    const auto after = [&](float sweep) {
        return Vec2{1, 0}.Rotated(fill.StartDegrees - sign * (sweep + 90));
    };
    const auto wedge = [&](float from, float to) {
        return std::vector<HalfPlane>{{rect.Center(), after(from)}, {rect.Center(), -after(to)}};
    };
    // Two half planes cannot enclose more than half a turn, so the sweep is split: an amount of
    // 0.75 gives two wedges of 135 degrees.
    const float sweep = fill.Amount * 360;
    return {wedge(0, sweep / 2), wedge(sweep / 2, sweep)};
}

}  // namespace

void Mesh::Clear() {
    Vertices.clear();
    Indices.clear();
}

void Mesh::CloseFan(int count) {
    const int first = Count() - count;
    // Four vertices give the triangles 0, 1, 2 and 0, 2, 3. Fewer than three give none, which is
    // how outlines that were clipped away vanish.
    for (int i = 2; i < count; ++i) Indices.insert(Indices.end(), {first, first + i - 1, first + i});
}

void Mesh::CloseBand(int count) {
    const int outer = Count() - count;
    const int inner = outer - count;
    for (int i = 0; i < count; ++i) {
        // The outlines are paired vertex by vertex, and the wrap joins the last pair to the first.
        const int next = (i + 1) % count;
        Indices.insert(Indices.end(),
                       {inner + i, outer + i, outer + next, inner + i, outer + next, inner + next});
    }
}

void Mesh::AddCorners(Rect rect, Rect uv, Color tint) {
    Vertices.push_back({rect.Min, uv.Min, tint});
    Vertices.push_back({{rect.Max.x, rect.Min.y}, {uv.Max.x, uv.Min.y}, tint});
    Vertices.push_back({rect.Max, uv.Max, tint});
    Vertices.push_back({{rect.Min.x, rect.Max.y}, {uv.Min.x, uv.Max.y}, tint});
}

void Mesh::AddQuad(Rect rect, Rect uv) {
    AddCorners(rect, uv, Color::White());
    CloseFan(4);
}

void Mesh::Shade(Rect rect, const Gradient& colors, int first) {
    const bool plain = colors == Gradient(colors.TopLeft);
    for (Vertex& vertex : std::span(Vertices).subspan(first)) {
        const Vec2 at = vertex.Position;
        vertex.Tint = vertex.Tint * (plain ? colors.TopLeft
                                           : colors.At({InverseLerp(rect.Min.x, rect.Max.x, at.x),
                                                        InverseLerp(rect.Min.y, rect.Max.y, at.y)}));
    }
}

void Mesh::Cut(Rect rect, const Fill& fill) {
    if (fill.Method == FillMethod::None || fill.Amount >= 1) return;
    // Taking the old mesh out first means that an amount of 0 leaves this one empty, and that each
    // region is cut from the whole.
    const Mesh whole = std::exchange(*this, {});
    if (fill.Amount <= 0) return;
    for (const auto& region : Regions(rect, fill)) {
        for (std::size_t i = 0; i < whole.Indices.size(); i += 3) {
            std::vector<Vertex> outline;
            for (const int index : std::span(whole.Indices).subspan(i, 3))
                outline.push_back(whole.Vertices[index]);
            for (const HalfPlane& plane : region) outline = Clipped(outline, plane);
            Vertices.insert(Vertices.end(), outline.begin(), outline.end());
            CloseFan(static_cast<int>(outline.size()));
        }
    }
}

}  // namespace engine
