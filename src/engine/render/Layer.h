#pragma once

#include "engine/core/Component.h"

namespace engine {

class Painter;

/// The base of a canvas: draws its node and what is below it, in screen units, while active and enabled.
/// Negative orders draw under the board and the others over it; equals draw in the order of the tree.
class Layer : public Component {
public:
    virtual int DrawOrder() const = 0;
    virtual void Draw(Painter& painter) = 0;
    /// True for a layer in world units, which is sorted among the board's drawables.
    virtual bool IsOnBoard() const { return false; }
};

}  // namespace engine
