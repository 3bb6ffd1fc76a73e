#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Node;

using LayerMask = std::uint32_t;
constexpr LayerMask AllLayers = ~LayerMask{0};
constexpr LayerMask MaskOf(int layer) {
    return LayerMask{1} << layer;
}

/// Where a moving circle first touches a collider.
struct CastHit {
    Node* Other = nullptr;
    float Distance = 0;
    /// The circle's centre at that moment.
    Vec2 Centroid;
    Vec2 Point;
    /// A unit vector from the collider towards the circle.
    Vec2 Normal;
};

/// Queries see triggers too, and every collider where its node is now. A cast counts what its circle overlaps
/// at the start as a hit at distance 0, so one of length 0 is an overlap test.
namespace Physics {

/// Sets the layers that a layer meets; at first all meet all. Two colliders meet if both layers agree.
void SetLayerMeets(int layer, LayerMask others);

/// The node of a collider that holds the point; of several, the one with the nearest centre.
Node* OverlapPoint(Vec2 point, LayerMask layers = AllLayers);
std::optional<CastHit> CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                  LayerMask layers = AllLayers);
/// Refills `hits`, nearest first.
void CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask layers,
                   std::vector<CastHit>& hits);

}  // namespace Physics
}  // namespace engine
