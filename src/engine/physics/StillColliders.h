#pragma once

#include <utility>
#include <vector>

#include "engine/physics/PlacedShape.h"

namespace engine {

/// The colliders of some layers where they are now, for many casts between two steps: each answers as
/// `Physics::CircleCastAll` would, without looking through every collider of the world again.
class StillColliders {
public:
    explicit StillColliders(LayerMask layers);

    /// How many of them a cast meets, `except`'s collider left out.
    int CountHits(Vec2 origin, float radius, Vec2 direction, float distance,
                  const Node* except = nullptr) const;

private:
    std::vector<std::pair<const Node*, PlacedShape>> _shapes;
};

}  // namespace engine
