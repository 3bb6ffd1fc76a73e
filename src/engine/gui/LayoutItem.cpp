/*
 * Reads a node's sizing rules from its attributes and works out the size its content asks for,
 * taken from its layout group or else its label.
 */
#include "engine/gui/LayoutItem.h"

#include "engine/gui/Attributes.h"
#include "engine/gui/Label.h"
#include "engine/gui/LayoutGroup.h"
#include "engine/gui/NodeParts.h"

namespace engine {

void LayoutItem::Configure(const Attributes& attributes) {
    enum class Fit { None, Width, Height, Both };
    const Fit fit = attributes.Choice("fit", {"none", "w", "h", "both"}, Fit::None);
    FitsWidth = fit == Fit::Width || fit == Fit::Both;
    FitsHeight = fit == Fit::Height || fit == Fit::Both;
    MinSize = attributes.Vector("minSize");
    const Vec2 max = attributes.Vector("maxSize");
    // An axis given as 0 keeps its limit of a million, so 200 by 0 bounds the width alone.
    if (max.x > 0) MaxSize.x = max.x;
    if (max.y > 0) MaxSize.y = max.y;
    Grow = attributes.Number("grow");
    Ignored = attributes.Flag("ignoreLayout");
}

std::optional<float> LayoutItem::NaturalSize(const Node& node, Axis axis) {
    const NodeParts parts(node);
    if (!parts.Arranger && !parts.OwnLabel) return std::nullopt;
    const float size = parts.Arranger ? parts.Arranger->Preferred(axis) : parts.OwnLabel->Preferred(axis);
    if (!parts.Item) return size;
    // The minimum is applied last and wins if the limits cross: content of 50 between 80 and 60
    // gives 80.
    return std::max(Along(parts.Item->MinSize, axis), std::min(size, Along(parts.Item->MaxSize, axis)));
}

}  // namespace engine
