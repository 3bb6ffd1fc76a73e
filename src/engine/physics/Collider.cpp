/*
 * Enters a collider in the physics world while it is enabled, and works out its shape from the
 * node's world scale.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

Vec2 SizeFactor(const Node& node) {
    const Vec2 scale = node.WorldScale();
    // A mirrored node has a negative scale, but a size must not be negative.
    return {std::abs(scale.x), std::abs(scale.y)};
}

}  // namespace

void Collider::OnEnable() {
    PhysicsWorld::Current().Add(*this);
}

void Collider::OnDisable() {
    PhysicsWorld::Current().Remove(*this);
}

Shape CircleCollider::ScaledShape() const {
    const Vec2 factor = SizeFactor(GetNode());
    // A circle stays a circle under uneven scale by taking the larger factor: radius 2 at scale
    // (1, -3) gives 6.
    return {{}, Radius * std::max(factor.x, factor.y)};
}

Shape BoxCollider::ScaledShape() const {
    return {Size * SizeFactor(GetNode()) / 2};
}

}  // namespace engine
