/*
 * Reads the attributes that graphics share, starts a paint with the parts of the node, and mixes a
 * graphic's colour with its tint and gradient.
 */
#include "engine/gui/Graphic.h"

#include "engine/gui/Attributes.h"
#include "engine/gui/DrawContext.h"
#include "engine/gui/Effects.h"

namespace engine {

void Graphic::Configure(const Attributes& attributes) {
    SetColor(attributes.GetColor("color", GetColor()));
    SetAlpha(attributes.Number("alpha", Alpha()));
    SortingOrder = attributes.Int("sorting");
    if (attributes.Has("touch")) _catchesTouches = attributes.Flag("touch");
}

void Graphic::Draw(Painter& painter) {
    // The parts are a temporary that the context only refers to, so Paint must not keep the
    // context after it returns.
    Paint({painter, NodeParts(GetNode())});
}

Gradient DrawContext::Shade(Color own) const {
    const GradientEffect* effect = Parts.OwnGradient;
    if (!effect) return own * Tint;
    if (effect->Direction == Axis::Vertical)
        return Gradient::Vertical(effect->From, effect->To) * (own * Tint);
    // Under mirroring the colours swap ends, so that From stays on the side where reading starts.
    const auto across = effect->GetNode().MirrorsChildren() ? Gradient::Horizontal(effect->To, effect->From)
                                                            : Gradient::Horizontal(effect->From, effect->To);
    return across * (own * Tint);
}

}  // namespace engine
