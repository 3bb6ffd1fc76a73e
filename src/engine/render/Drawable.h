#pragma once

#include "engine/core/Tinted.h"

namespace engine {

class Painter;

/// A component that draws. Below a `Layer` (a canvas), the layer draws it in the order of the tree; anywhere
/// else it is on the board, where the renderer draws it through the camera.
class Drawable : public Tinted {
public:
    /// The painter's transform is the node's.
    virtual void Draw(Painter& painter) = 0;

    /// On the board, higher draws on top; equals draw in the order of the tree.
    int SortingOrder = 0;
};

}  // namespace engine
