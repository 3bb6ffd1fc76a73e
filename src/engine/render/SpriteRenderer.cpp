/*
 * Places a sprite around its node so that `Pivot` lands on the origin: size 2 by 1 with pivot 0.5,
 * 0.5 spans (-1, -0.5) to (1, 0.5).
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Painter.h"

namespace engine {

void SpriteRenderer::Draw(Painter& painter) {
    const Vec2 corner = -Size * Pivot;
    painter.DrawSprite(_sprite, {corner, corner + Size}, {.Colors = GetColor(), .Part = Part, .Hsv = Hsv});
}

}  // namespace engine
