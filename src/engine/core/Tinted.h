#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// A component that draws in a colour which can be faded: images, labels, sprites and lines.
class Tinted : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }

private:
    Color _color;
};

}  // namespace engine
