#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace protocol {

struct RoomPoint {
    RoomPoint() = default;
    /// From anything that has an x and a y.
    template <class Vector>
        requires requires(Vector vector) { vector.x + vector.y; }
    RoomPoint(const Vector& vector) : x(vector.x), y(vector.y) {}

    float x = 0;
    float y = 0;

    bool operator==(const RoomPoint&) const = default;
};

/// What a property, an argument or a streamed value can hold.
using RoomValue = std::variant<bool, int, float, RoomPoint, std::string, std::vector<int>>;
using RoomValues = std::vector<RoomValue>;
using RoomProperties = std::map<std::string, RoomValue, std::less<>>;

/// False for a number that is infinite or not a number.
bool IsFinite(const RoomValue& value);

/// Adds the changed properties, and overwrites those that exist.
void Merge(RoomProperties& properties, const RoomProperties& changed);

/// Nothing if the key is missing or holds another type.
template <class T>
std::optional<T> FindProperty(const RoomProperties& properties, std::string_view key) {
    const auto found = properties.find(key);
    if (found == properties.end() || !std::holds_alternative<T>(found->second)) return std::nullopt;
    return std::get<T>(found->second);
}

/// Nothing if the list is too short or holds another type there.
template <class T>
std::optional<T> FindValue(const RoomValues& values, std::size_t index) {
    if (index >= values.size() || !std::holds_alternative<T>(values[index])) return std::nullopt;
    return std::get<T>(values[index]);
}

}  // namespace protocol
