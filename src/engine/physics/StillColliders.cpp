#include "engine/physics/StillColliders.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
}

// `PlacedShape::IsReached` for a circle, step for step: a box of no size leaves the point in the shape's
// frame as it is, so only the frame, the overlap and the entry into the circle remain.
bool StillColliders::Reaches(const Circles& circles, std::size_t i, Vec2 origin, float radius, Vec2 direction,
                             float distance) {
    const float axisX = circles.AxisX[i];
    const float axisY = circles.AxisY[i];
    const float reach = circles.Radius[i] + radius;
    const float offsetX = origin.x - circles.CentreX[i];
    const float offsetY = origin.y - circles.CentreY[i];
    const float fromX = axisX * offsetX + axisY * offsetY;
    const float fromY = axisX * offsetY - axisY * offsetX;
    const float reachSquared = reach * reach;
    // A distance that is not a number counts as an overlap.
    const bool overlaps = !(fromX * fromX + fromY * fromY > reachSquared);
    const float headingX = axisX * direction.x + axisY * direction.y;
    const float headingY = axisX * direction.y - axisY * direction.x;
    const float along = -(fromX * headingX + fromY * headingY);
    const float aside = fromX * headingY - fromY * headingX;
    const float halfChordSquared = reachSquared - aside * aside;
    const bool enters = !(along <= 0) && !(halfChordSquared < 0);
    // Only where it enters is the root taken, so that no lane asks for one of less than zero.
    const float run = enters ? along - std::sqrt(enters ? halfChordSquared : 0.0f) : Never;
    return overlaps || !(run > distance);
}

int StillColliders::CountHits(Vec2 origin, float radius, Vec2 direction, float distance,
                              const Node* except) const {
    direction = direction.Normalized();
    int hits = 0;
    for (std::size_t i = 0; i < _circles.Owners.size(); ++i)
        hits += Reaches(_circles, i, origin, radius, direction, distance);
    if (except) {
        const auto left = std::ranges::find(_circles.Owners, except);
        if (left != _circles.Owners.end())
            hits -= Reaches(_circles, static_cast<std::size_t>(left - _circles.Owners.begin()), origin,
                            radius, direction, distance);
    }
    return hits + static_cast<int>(std::ranges::count_if(_others, [&](const auto& collider) {
               return collider.first != except &&
                      collider.second.IsReached(origin, radius, direction, distance);
           }));
}

}  // namespace engine
