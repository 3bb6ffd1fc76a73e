#pragma once

#include "engine/gui/Graphic.h"

namespace engine {

/// Blurs whatever was drawn beneath its rectangle.
class Blur : public Graphic {
public:
    float Radius = 8;

    void Configure(const Attributes& attributes) override;
    void Paint(const DrawContext& context) override;
};

}  // namespace engine
