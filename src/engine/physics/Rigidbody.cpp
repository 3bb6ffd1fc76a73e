/*
 * Blends the two ends of the last step by the phase, unless the node has moved since
 * `PhysicsWorld::Pull` recorded them.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/World.h"

namespace engine {

Vec2 Rigidbody::SmoothPosition() const {
    const Vec2 position = GetNode().Position();
    const bool teleported = position != _stepTo;
    return teleported ? position : Lerp(_stepFrom, _stepTo, World::Current().PhysicsPhase());
}

}  // namespace engine
