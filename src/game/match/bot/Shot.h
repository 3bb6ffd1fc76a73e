#pragma once

#include <string>

#include "game/foundation/Prelude.h"

namespace Pelvar {

/// One way to send a puck to a pocket.
struct Shot {
    /// The spot on the base line.
    Vec2 StrikerPosition;
    /// Where the striker's centre is when it touches the puck.
    Vec2 Aimpoint;
    /// Higher is better.
    float Score = 0;
    /// Positions in the lists that were searched.
    int PuckId = 0;
    int HoleId = 0;
    bool IsHorizontal = true;

    /// The direction in which the striker is pulled back.
    Vec2 AimVector() const { return (StrikerPosition - Aimpoint).Normalized(); }
    void MissShot(Vec2 missVector) { Aimpoint += missVector; }
    /// How far to pull: further for a far pocket, and for a puck that is far from it.
    float DragLength(Vec2 puck, Vec2 hole) const;
    std::string ToString() const;
};

}  // namespace Pelvar
