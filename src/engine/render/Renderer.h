#pragma once

#include "base/Picture.h"
#include "engine/render/RasterCache.h"

namespace engine {

/// Draws the world: the layers of negative order, the board, then the other layers.
class Renderer {
public:
    explicit Renderer(Surface& surface) : _surface(surface), _rasters(surface) {}

    /// The frame, of that many whole pixels. It belongs to the surface and lasts until the next one.
    const Texture& Render(Vec2 pixels);
    /// The world as it stands, in a picture of that many pixels; needs no window. As in the window, the
    /// screen keeps its shape, with bars where the picture's is another.
    static base::Picture Screenshot(int width, int height);

    const RasterCache& Rasters() const { return _rasters; }

private:
    Surface& _surface;
    RasterCache _rasters;
};

}  // namespace engine
