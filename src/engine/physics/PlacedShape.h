#pragma once

#include <optional>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine {

/// A shape somewhere in the world, and the geometry that queries and triggers need of it.
struct PlacedShape {
    Shape Form;
    Vec2 Centre;
    /// The shape's own x axis, a unit vector.
    Vec2 Axis{1, 0};

    bool IsCircle() const { return Form.HalfSize == Vec2{}; }
    /// To the outline; zero or less inside.
    float DistanceTo(Vec2 point) const;
    /// The room between two shapes, of which one is a circle; zero or less if they overlap.
    float GapTo(const PlacedShape& other) const;
    /// `direction` is a unit vector or zero. Leaves the hit's node empty.
    std::optional<CastHit> Cast(Vec2 origin, float radius, Vec2 direction, float distance) const;
    /// Whether `Cast` would hit, without working out where.
    bool IsReached(Vec2 origin, float radius, Vec2 direction, float distance) const;

private:
    /// How far the cast runs before it touches the shape, if it does within `distance`.
    std::optional<float> RunTo(Vec2 origin, float radius, Vec2 direction, float distance) const;
};

}  // namespace engine
