#include "engine/physics/StillColliders.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

StillColliders::StillColliders(LayerMask layers) {
    for (const auto& entry : PhysicsWorld::Current().Entries()) {
        if (layers & MaskOf(entry->Owner->Layer)) _shapes.emplace_back(entry->Owner, entry->Place());
    }
}

int StillColliders::CountHits(Vec2 origin, float radius, Vec2 direction, float distance,
                              const Node* except) const {
    direction = direction.Normalized();
    return static_cast<int>(std::ranges::count_if(_shapes, [&](const auto& collider) {
        return collider.first != except && collider.second.IsReached(origin, radius, direction, distance);
    }));
}

}  // namespace engine
