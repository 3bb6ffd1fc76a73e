#pragma once

#include <vector>

namespace engine {

/// Tangents are slopes; a weight is the share of the segment's time that the key's handle reaches over.
struct Keyframe {
    float Time = 0;
    float Value = 0;
    float InTangent = 0;
    float OutTangent = 0;
    float InWeight = 1.0f / 3;
    float OutWeight = 1.0f / 3;
};

/// Cubic Bézier segments through keys in time order. Flat before the first key and after the last.
class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {}

    float Evaluate(float time) const;

private:
    std::vector<Keyframe> _keys;
};

}  // namespace engine
