#pragma once

#include <span>
#include <vector>

#include "engine/render/Paint.h"

namespace engine {

struct Vertex {
    Vec2 Position;
    /// (0, 0) is the texture's top left corner and (1, 1) its bottom right.
    Vec2 Uv;
    Color Tint;
};

/// A list of triangles.
struct Mesh {
    std::vector<Vertex> Vertices;
    std::vector<int> Indices;

    void Clear();
    int Count() const { return static_cast<int>(Vertices.size()); }
    /// Covers the convex outline made of the last `count` vertices.
    void CloseFan(int count);
    /// Covers the band between the last two outlines, of `count` vertices each.
    void CloseBand(int count);
    /// `uv.Min` goes to the rectangle's bottom left corner.
    void AddCorners(Rect rect, Rect uv, Color tint);
    void AddQuad(Rect rect, Rect uv);
    /// Multiplies the vertices from `first` on by the gradient, stretched over `rect`.
    void Shade(Rect rect, const Gradient& colors, int first = 0);
    /// Cuts away what the fill does not show.
    void Cut(Rect rect, const Fill& fill);
};

}  // namespace engine
