/*
 * Answers questions about which colliders lie at a point or along a path. They all rest on
 * CircleCastAll, which scans the world's entries and returns the hits sorted by distance.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine::Physics {

void SetLayerMeets(int layer, LayerMask others) {
    // Writes the row of this layer only. A layer out of range throws.
    PhysicsWorld::Current().LayerMeets.at(layer) = others;
}

Node* OverlapPoint(Vec2 point, LayerMask layers) {
    std::vector<CastHit> hits;
    // A circle of no size that goes nowhere hits just what covers the point. Distance along the
    // path cannot rank those hits, so the node whose position is closest wins.
    CircleCastAll(point, 0, {}, 0, layers, hits);
    const auto nearest = std::ranges::min_element(
        hits, {}, [point](const CastHit& hit) { return Distance(hit.Other->Position(), point); });
    return nearest == hits.end() ? nullptr : nearest->Other;
}

std::optional<CastHit> CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                  LayerMask layers) {
    std::vector<CastHit> hits;
    CircleCastAll(origin, radius, direction, distance, layers, hits);
    // The list is sorted, so the first hit is the nearest.
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

// A board has a few dozen colliders, for which a plain scan is quicker than a tree.
void CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask layers,
                   std::vector<CastHit>& hits) {
    hits.clear();
    // Made a unit vector, so that the length of the argument does not stretch `distance`.
    direction = direction.Normalized();
    for (const auto& entry : PhysicsWorld::Current().Entries()) {
        if (!(layers & MaskOf(entry->Owner->Layer))) continue;
        if (auto hit = entry->Place().Cast(origin, radius, direction, distance)) {
            hit->Other = entry->Owner;
            // Keeps the list sorted, with equal distances in scan order: a new hit at 3 goes into
            // 3, 5 after the first 3.
            hits.insert(std::ranges::upper_bound(hits, hit->Distance, {}, &CastHit::Distance), *hit);
        }
    }
}

}  // namespace engine::Physics
