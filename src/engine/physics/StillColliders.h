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
    /// The circles, which are most of what a search casts at, side by side by field so that a cast meets
    /// several at once, by the same arithmetic as `PlacedShape`. The fields run on to whole groups of lanes.
    struct Circles {
        std::vector<const Node*> Owners;
        std::vector<float> CentreX, CentreY, AxisX, AxisY, Radius;
    };

    using Lanes = float __attribute__((ext_vector_type(4)));
    using LaneMask = int __attribute__((ext_vector_type(4)));
    static constexpr std::size_t Width = 4;

    /// Which of the circles from `first` on, one to a lane, the cast meets.
    LaneMask Reached(std::size_t first, Vec2 origin, float radius, Vec2 direction, float distance) const;

    Circles _circles;
    std::vector<std::pair<const Node*, PlacedShape>> _others;
};

}  // namespace engine
