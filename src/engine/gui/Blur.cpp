/*
 * Reads the blur's radius from the layout, keeping the present one if none is given, and scales it
 * by both opacities when painting, so that a fading blur weakens: 8 at half opacity blurs by 4.
 */
#include "engine/gui/Blur.h"

#include "engine/gui/Attributes.h"
#include "engine/gui/DrawContext.h"

namespace engine {

void Blur::Configure(const Attributes& attributes) {
    Graphic::Configure(attributes);
    Radius = attributes.Number("radius", Radius);
}

void Blur::Paint(const DrawContext& context) {
    context.Brush.BlurBeneath(GetNode().LocalRect(), Radius * Alpha() * context.Brush.Opacity());
}

}  // namespace engine
