#pragma once

#include "engine/core/Node.h"
#include "engine/gui/Insets.h"

namespace engine {

/// How a node is sized by its content and by the group it is in.
class LayoutItem : public Component {
public:
    /// The node takes the natural size of its label or group.
    bool FitsWidth = false;
    bool FitsHeight = false;
    /// Limits for a natural size.
    Vec2 MinSize;
    Vec2 MaxSize{1e6f, 1e6f};
    /// Its share of the room left in a row or column, if it has no size along it.
    float Grow = 0;
    /// The group leaves it where it is.
    bool Ignored = false;

    bool Fits(Axis axis) const { return axis == Axis::Horizontal ? FitsWidth : FitsHeight; }
    void SetFits(Axis axis) { (axis == Axis::Horizontal ? FitsWidth : FitsHeight) = true; }
    /// The natural size of the node's content within its limits, or nothing if it has none.
    static std::optional<float> NaturalSize(const Node& node, Axis axis);

    void Configure(const Attributes& attributes) override;
};

}  // namespace engine
