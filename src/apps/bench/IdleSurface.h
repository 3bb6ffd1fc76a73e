#pragma once

#include "engine/render/Surface.h"

namespace bench {

/// Counts uploads and fills nothing, which leaves the processor's share of a frame.
class IdleSurface : public engine::Surface {
public:
    std::unique_ptr<engine::Texture> Upload(engine::Bitmap bitmap) override {
        ++Uploads;
        return CreateTarget({static_cast<float>(bitmap.Width), static_cast<float>(bitmap.Height)});
    }
    std::unique_ptr<engine::Texture> CreateTarget(engine::Vec2 size) override {
        return std::make_unique<engine::Texture>(size);
    }
    void Draw(engine::Texture&, engine::Rect, const engine::Mesh&, const engine::Texture*,
              engine::Blend) override {}

    int Uploads = 0;
};

}  // namespace bench
