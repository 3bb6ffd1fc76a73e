/*
 * Tests that a float, or both coordinates of a `Vec2`, are finite; values of other kinds pass.
 */
#include "hosted/rooms/RoomValue.h"

#include <cmath>

namespace hosted {

bool IsFinite(const RoomValue& value) {
    if (const auto* number = std::get_if<float>(&value)) return std::isfinite(*number);
    if (const auto* point = std::get_if<engine::Vec2>(&value)) {
        return std::isfinite(point->x) && std::isfinite(point->y);
    }
    return true;
}

}  // namespace hosted
