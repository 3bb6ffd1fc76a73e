/*
 * Checks and merges room values: kinds without floats count as finite, and a merge never removes,
 * so a key absent from `changed` keeps its value.
 */
#include "protocol/rooms/RoomValue.h"

#include <cmath>

namespace protocol {

bool IsFinite(const RoomValue& value) {
    if (const auto* number = std::get_if<float>(&value)) return std::isfinite(*number);
    if (const auto* point = std::get_if<RoomPoint>(&value)) {
        return std::isfinite(point->x) && std::isfinite(point->y);
    }
    return true;
}

void Merge(RoomProperties& properties, const RoomProperties& changed) {
    for (const auto& [key, value] : changed) properties[key] = value;
}

}  // namespace protocol
