#pragma once

#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace engine {

/// One contact as the node that is told of it sees it. A trigger contact has only `Other`.
struct Collision {
    Node& Other;
    /// A unit vector from the other collider towards this one.
    Vec2 Normal;
    /// The other body's velocity less this one's, just before they met.
    Vec2 RelativeVelocity;
};

}  // namespace engine
