#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// Lets the physics move the node's collider; a collider without one stands still. There is no gravity.
/// Writing the node's transform teleports the body and keeps its velocity.
class Rigidbody : public Component {
public:
    float Mass = 1;
    /// The share of its speed that the body loses in a second, compounded each step.
    float Drag = 0;
    float AngularDrag = 0;
    /// Units a second. A step moves a body by 2 units at most.
    Vec2 Velocity;
    /// Degrees a second.
    float AngularVelocity = 0;
    bool FreezePosition = false;
    bool FreezeRotation = false;

    /// At the centre.
    void AddImpulse(Vec2 impulse) { Velocity += impulse / Mass; }
    float Speed() const { return Velocity.Length(); }

    /// Where to draw the body. Frames and steps do not keep pace, so the node's own position would judder;
    /// this one trails it by less than a step.
    Vec2 SmoothPosition() const;

private:
    friend class PhysicsWorld;

    Vec2 _stepFrom;
    Vec2 _stepTo;
};

}  // namespace engine
