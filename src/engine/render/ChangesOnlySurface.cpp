#include "engine/render/ChangesOnlySurface.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

/// Each area costs a pass over the calls that touch it.
constexpr std::size_t MostAreas = 8;

Rect Around(Rect a, Rect b) {
    return {{std::min(a.Min.x, b.Min.x), std::min(a.Min.y, b.Min.y)},
            {std::max(a.Max.x, b.Max.x), std::max(a.Max.y, b.Max.y)}};
}

Rect PixelsUnder(const Mesh& mesh) {
    Rect bounds{mesh.Vertices.front().Position, mesh.Vertices.front().Position};
    for (const Vertex& vertex : mesh.Vertices) bounds = Around(bounds, {vertex.Position, vertex.Position});
    return {{std::floor(bounds.Min.x), std::floor(bounds.Min.y)},
            {std::ceil(bounds.Max.x), std::ceil(bounds.Max.y)}};
}

/// Keeps the areas apart, and few.
void AddArea(std::vector<Rect>& areas, Rect area) {
    for (auto other = areas.begin(); other != areas.end();) {
        if (other->Intersection(area).IsEmpty() && areas.size() < MostAreas) {
            ++other;
        } else {
            area = Around(area, *other);
            areas.erase(other);
            other = areas.begin();
        }
    }
    areas.push_back(area);
}

}  // namespace

// A texture is known by its address: none is freed while the last frame still uses it, except a target of the
// wrong size, and a new target forgets that frame.
bool ChangesOnlySurface::Call::operator==(const Call& other) const {
    const auto& vertices = Triangles.Vertices;
    return Target == other.Target && Source == other.Source && Mode == other.Mode && Area == other.Area &&
           Triangles.Indices == other.Triangles.Indices &&
           vertices.size() == other.Triangles.Vertices.size() &&
           std::memcmp(vertices.data(), other.Triangles.Vertices.data(), vertices.size() * sizeof(Vertex)) ==
               0;
}

std::unique_ptr<Texture> ChangesOnlySurface::CreateTarget(Vec2 size) {
    Forget();
    return _surface.CreateTarget(size);
}

void ChangesOnlySurface::Draw(Texture& target, Rect clip, const Mesh& mesh, const Texture* source,
                              Blend blend) {
    if (mesh.Vertices.empty()) return;
    const Rect area = PixelsUnder(mesh).Intersection(clip);
    if (!area.IsEmpty()) _calls.push_back({&target, source, blend, area, mesh});
}

/// Pairs equal calls of the two frames, in order. What has no partner has changed.
std::vector<Rect> ChangesOnlySurface::ChangedAreas() const {
    std::vector<Rect> areas;
    auto old = _before.begin();
    for (const Call& call : _calls) {
        const auto partner = std::find(old, _before.end(), call);
        if (partner == _before.end()) {
            AddArea(areas, call.Area);
            continue;
        }
        for (; old != partner; ++old) AddArea(areas, old->Area);
        ++old;
    }
    for (; old != _before.end(); ++old) AddArea(areas, old->Area);
    return areas;
}

bool ChangesOnlySurface::Finish(const Texture& frame) {
    std::vector<Rect> areas = ChangedAreas();
    // A blur, which is what uses targets of other sizes, spreads any change and needs all that lies beneath
    // it.
    const auto blurs = [&](const Call& call) { return call.Target->Size != frame.Size; };
    if (!areas.empty() && (std::ranges::any_of(_calls, blurs) || std::ranges::any_of(_before, blurs))) {
        areas = {{{0, 0}, frame.Size}};
    }
    for (const Rect changed : areas) {
        for (const Call& call : _calls) {
            const Rect clip = call.Area.Intersection(changed);
            if (!clip.IsEmpty()) _surface.Draw(*call.Target, clip, call.Triangles, call.Source, call.Mode);
        }
    }
    _before = std::exchange(_calls, {});
    return !areas.empty();
}

}  // namespace engine
