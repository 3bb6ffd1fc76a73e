#pragma once

#include "engine/gui/NodeParts.h"
#include "engine/render/Painter.h"

namespace engine {

/// What a graphic draws with. The painter's transform and opacity are already the node's.
struct DrawContext {
    Painter& Brush;
    const NodeParts& Parts;
    /// From disabled and pressed controls on and above the node.
    Color Tint;
    /// How far a pressed face has gone down onto its lip.
    float Sunk = 0;

    /// `own` under the tint and the node's gradient.
    Gradient Shade(Color own) const;
};

}  // namespace engine
