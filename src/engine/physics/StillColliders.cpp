#include "engine/physics/StillColliders.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr float Never = std::numeric_limits<float>::infinity();

}  // namespace

StillColliders::StillColliders(LayerMask layers) {
    for (const auto& entry : PhysicsWorld::Current().Entries()) {
        if (!(layers & MaskOf(entry->Owner->Layer))) continue;
        const PlacedShape shape = entry->Place();
        if (!shape.IsCircle()) {
            _others.emplace_back(entry->Owner, shape);
            continue;
        }
        _circles.Owners.push_back(entry->Owner);
        _circles.CentreX.push_back(shape.Centre.x);
        _circles.CentreY.push_back(shape.Centre.y);
        _circles.AxisX.push_back(shape.Axis.x);
        _circles.AxisY.push_back(shape.Axis.y);
        _circles.Radius.push_back(shape.Form.Radius);
    }
    // Whole groups of lanes; the lanes past the last circle are counted out.
    const std::size_t padded = (_circles.Owners.size() + Width - 1) / Width * Width;
    for (auto* field :
         {&_circles.CentreX, &_circles.CentreY, &_circles.AxisX, &_circles.AxisY, &_circles.Radius})
        field->resize(padded);
}

// `PlacedShape::IsReached` for a circle, step for step and for several circles at once: a box of no size
// leaves the point in the shape's frame as it is, so only the frame, the overlap and the entry into the
// circle remain. Each lane does what the single arithmetic does, so the answers are the same to the bit.
StillColliders::LaneMask StillColliders::Reached(std::size_t first, Vec2 origin, float radius, Vec2 direction,
                                                 float distance) const {
    const auto load = [first](const std::vector<float>& field) {
        Lanes lanes;
        std::memcpy(&lanes, field.data() + first, sizeof lanes);
        return lanes;
    };
    const auto select = [](LaneMask where, Lanes chosen, Lanes otherwise) {
        return std::bit_cast<Lanes>((std::bit_cast<LaneMask>(chosen) & where) |
                                    (std::bit_cast<LaneMask>(otherwise) & ~where));
    };
    const Lanes axisX = load(_circles.AxisX);
    const Lanes axisY = load(_circles.AxisY);
    const Lanes reach = load(_circles.Radius) + radius;
    const Lanes offsetX = origin.x - load(_circles.CentreX);
    const Lanes offsetY = origin.y - load(_circles.CentreY);
    const Lanes fromX = axisX * offsetX + axisY * offsetY;
    const Lanes fromY = axisX * offsetY - axisY * offsetX;
    const Lanes reachSquared = reach * reach;
    // A distance that is not a number counts as an overlap.
    const LaneMask overlaps = ~(fromX * fromX + fromY * fromY > reachSquared);
    const Lanes headingX = axisX * direction.x + axisY * direction.y;
    const Lanes headingY = axisX * direction.y - axisY * direction.x;
    const Lanes along = -(fromX * headingX + fromY * headingY);
    const Lanes aside = fromX * headingY - fromY * headingX;
    const Lanes halfChordSquared = reachSquared - aside * aside;
    const LaneMask enters = ~(along <= 0) & ~(halfChordSquared < 0);
    // Only where it enters is the root taken, so that no lane asks for one of less than zero.
    const Lanes root = __builtin_elementwise_sqrt(select(enters, halfChordSquared, Lanes{}));
    const Lanes run = select(enters, along - root, Lanes{} + Never);
    return overlaps | ~(run > distance);
}

int StillColliders::CountHits(Vec2 origin, float radius, Vec2 direction, float distance,
                              const Node* except) const {
    direction = direction.Normalized();
    const auto count = _circles.Owners.size();
    const auto left = std::ranges::find(_circles.Owners, except) - _circles.Owners.begin();
    int hits = 0;
    for (std::size_t first = 0; first < count; first += Width) {
        const LaneMask reached = Reached(first, origin, radius, direction, distance);
        for (std::size_t lane = 0; lane < Width; ++lane) {
            const auto i = first + lane;
            if (i < count && std::cmp_not_equal(i, left) && reached[lane]) ++hits;
        }
    }
    return hits + static_cast<int>(std::ranges::count_if(_others, [&](const auto& collider) {
               return collider.first != except &&
                      collider.second.IsReached(origin, radius, direction, distance);
           }));
}

}  // namespace engine
