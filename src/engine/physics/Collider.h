#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// Of two surfaces that meet, the bouncier one counts, and the geometric mean of their frictions.
struct PhysicsMaterial {
    float Friction = 0.4f;
    float Bounciness = 0;

    bool operator==(const PhysicsMaterial&) const = default;
};

/// A box with rounded corners about the origin. That covers both a circle and a plain box.
struct Shape {
    Vec2 HalfSize;
    float Radius = 0;

    bool operator==(const Shape&) const = default;
};

/// A shape about the node's position, on the node's layer, that turns and scales with it. One to a node.
class Collider : public Component {
public:
    /// A trigger stops nothing. It reports overlaps, provided that one of the two has a `Rigidbody`.
    bool IsTrigger = false;
    /// Without one the collider does not bounce.
    std::optional<PhysicsMaterial> Material;

    /// In world units.
    virtual Shape ScaledShape() const = 0;

    void OnEnable() override;
    void OnDisable() override;
};

class CircleCollider : public Collider {
public:
    explicit CircleCollider(float radius) : Radius(radius) {}

    float Radius;

    Shape ScaledShape() const override;
};

class BoxCollider : public Collider {
public:
    explicit BoxCollider(Vec2 size) : Size(size) {}

    Vec2 Size;

    Shape ScaledShape() const override;
};

}  // namespace engine
