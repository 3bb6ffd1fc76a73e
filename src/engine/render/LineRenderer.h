#pragma once

#include <vector>

#include "engine/render/Drawable.h"

namespace engine {

/// A line through points, solid or dotted.
class LineRenderer : public Drawable {
public:
    std::vector<Vec2> Points;
    /// Otherwise points and widths are in the node's own units.
    bool UseWorldSpace = true;
    float StartWidth = 0.1f;
    float EndWidth = 0.1f;
    /// Both are multiplied by the component's colour.
    Color StartColor;
    Color EndColor;
    /// Above 0, the line is a row of dots this far apart.
    float DotSpacing = 0;

    void Draw(Painter& painter) override;
};

}  // namespace engine
