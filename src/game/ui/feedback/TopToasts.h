#pragma once

#include "game/foundation/Prelude.h"

namespace Pelvar {

/// The toasts that drop in from the top edge share it: each takes the highest band that no toast still
/// showing holds, so that none covers another. A toast keeps its band until it has gone.
class TopToasts {
public:
    /// How far below the top edge `owner`'s band of that height starts. A second claim moves the band.
    static float Claim(const Object& owner, float height);
    static void Release(const Object& owner);
};

}  // namespace Pelvar
