/*
 * Shifts the children to the padding and sizes the node to enclose the active ones, along the axes
 * that are switched on. Nested fitters must run first, because the parent measures the sizes they
 * set.
 */
#include "game/foundation/input/SizeFitter.h"

#include <limits>

#include "engine/gui/Layout.h"
#include "engine/gui/LayoutGroup.h"
#include "game/foundation/GameStatics.h"

namespace Pelvar {

REGISTER_COMPONENT(SizeFitter);

void SizeFitter::Configure(const Attributes& attributes) {
    const Insets padding = attributes.Edges("padding");
    Padding = {padding.Left, padding.Right, padding.Top, padding.Bottom};
    FitHorizontal = attributes.Flag("fitHorizontal");
    FitVertical = attributes.Flag("fitVertical");
}

Step SizeFitter::FitSoon() {
    co_await Frames(3);
    Fit();
}

void SizeFitter::Fit() {
    for (Node* child : GetNode().Children()) {
        if (auto* nested = child->Get<SizeFitter>()) nested->Fit();
    }
    Vec2 size = GetNode().Size();
    // Children lie at negative y below the top, so the direction (0, -1) turns their positions
    // into growing distances.
    if (FitVertical) size.y = FitAlong({0, -1}, Padding.Top, Padding.Bottom);
    if (FitHorizontal) size.x = FitAlong({1, 0}, Padding.Left, Padding.Right);
    GetNode().SetSize(size);
    if (auto* column = GetNode().GetInParents<Column>())
        GameStatics::ForceRebuildLayoutImmediate(column->GetNode());
}

/// Moves the children so that the first active one stands at `before`, and returns the length they need.
float SizeFitter::FitAlong(Vec2 direction, float before, float after) {
    float first = std::numeric_limits<float>::infinity();
    float last = -first;
    for (const Node* child : GetNode().Children()) {
        if (!child->ActiveSelf()) continue;
        const float start = Dot(child->AnchoredPosition(), direction);
        first = std::min(first, start);
        last = std::max(last, start + std::abs(Dot(child->Size(), direction)));
    }
    if (first > last) return before + after;
    // Inactive children move too and so keep their place relative to the others. With `before` 10
    // and active children spanning 4 to 40, all move by 6 and the result is 46 plus `after`.
    for (Node* child : GetNode().Children())
        child->SetAnchoredPosition(child->AnchoredPosition() + direction * (before - first));
    return before + (last - first) + after;
}

}  // namespace Pelvar
