#pragma once

#include "engine/render/Surface.h"

namespace engine {

/// Draws on the processor, for screenshots and for machines without a graphics driver. SDL's own software
/// renderer will not do: it neither filters the textures of triangles nor blends premultiplied alpha.
class SoftwareSurface final : public Surface {
public:
    std::unique_ptr<Texture> Upload(Bitmap bitmap) override;
    void Draw(Texture& target, Rect clip, const Mesh& mesh, const Texture* source, Blend blend) override;

    static const Bitmap& PixelsOf(const Texture& texture);

private:
    std::unique_ptr<Texture> CreateTarget(Vec2 size) override;
};

}  // namespace engine
