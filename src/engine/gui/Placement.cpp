/*
 * Turns layout attributes into a node's anchors, pivot, size and position. Each axis is worked out
 * alone as a Span: across from w, left, right and x, upwards from h, bottom, top and y.
 * ApplyPlacement then joins the two spans and hands them to the node, along with scale and
 * rotation.
 */
#include "engine/gui/Placement.h"

namespace engine {
namespace {

/// A rectangle along one axis.
struct Span {
    float AnchorMin = 0;
    float AnchorMax = 1;
    float Pivot = 0.5f;
    float Position = 0;
    float SizeDelta = 0;
};

struct AxisNames {
    const char* Size;
    const char* Low;
    const char* High;
    const char* Offset;
};

// An absent attribute and "auto" both give nothing, while a 0 that is written out counts as given.
std::optional<float> Given(const Attributes& attributes, const char* name) {
    if (attributes.Text(name, "auto") == "auto") return std::nullopt;
    return attributes.Number(name);
}

Span SpanOf(const Attributes& attributes, Axis axis) {
    const bool horizontal = axis == Axis::Horizontal;
    const AxisNames names =
        horizontal ? AxisNames{"w", "left", "right", "x"} : AxisNames{"h", "bottom", "top", "y"};
    const auto low = Given(attributes, names.Low);
    const auto high = Given(attributes, names.High);
    auto size = Given(attributes, names.Size);
    // A fitted axis counts as sized, from 0 if no size is given; otherwise it would stretch.
    if (const std::string fit = attributes.Text("fit"); fit == "both" || fit == names.Size)
        size = size.value_or(0);

    Span span;
    if (const auto anchors = attributes.Numbers("anchors"); !anchors.empty()) {
        if (anchors.size() != 4) throw LayoutError("anchors takes four numbers");
        span.AnchorMin = anchors[horizontal ? 0 : 1];
        span.AnchorMax = anchors[horizontal ? 2 : 3];
    }

    const bool stretches = !size || (low && high);
    // The edge that a lone inset is measured from also sets the default pivot and anchor: 0 for
    // low, 1 for high, else the middle.
    const float side = stretches || !(low || high) ? 0.5f : low ? 0.0f : 1.0f;
    span.Pivot = Along(attributes.Vector("pivot", {side, side}), axis);
    if (stretches) {
        // The size is relative to the anchors: low 10 and high 30 give -40, and with pivot 0.5 a
        // position of 10 - 20 = -10.
        span.SizeDelta = -low.value_or(0) - high.value_or(0);
        span.Position = low.value_or(0) + span.SizeDelta * span.Pivot;
    } else {
        span.AnchorMin = span.AnchorMax = Lerp(span.AnchorMin, span.AnchorMax, side);
        span.SizeDelta = *size;
        // At most one inset is given here, since two would stretch. Size 100, pivot 0.5 and high
        // 20 give -20 - 50 = -70.
        if (low) span.Position = *low + *size * span.Pivot;
        if (high) span.Position = -*high - *size * (1 - span.Pivot);
    }
    const float anchor = Along(attributes.Vector("anchor", {span.AnchorMin, span.AnchorMin}), axis);
    if (!stretches) span.AnchorMin = span.AnchorMax = anchor;
    span.Position += attributes.Number(names.Offset);
    return span;
}

}  // namespace

void ApplyPlacement(Node& node, const Attributes& attributes) {
    const Span x = SpanOf(attributes, Axis::Horizontal);
    const Span y = SpanOf(attributes, Axis::Vertical);
    node.SetAnchors({x.AnchorMin, y.AnchorMin}, {x.AnchorMax, y.AnchorMax});
    node.SetPivot({x.Pivot, y.Pivot});
    node.SetSizeDelta({x.SizeDelta, y.SizeDelta});
    node.SetAnchoredPosition({x.Position, y.Position});
    node.SetLocalScale(attributes.Vector("scale", {1, 1}));
    node.SetLocalRotation(attributes.Number("rotation"));
    // Left as it is when absent, unlike the values above, which are written on each call.
    if (attributes.Has("mirror")) node.SetMirrorsChildren(attributes.Flag("mirror"));
}

}  // namespace engine
