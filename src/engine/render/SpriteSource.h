#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/RasterCache.h"

namespace engine {

/// What is behind a `Sprite`: something that can be drawn at any size.
class SpriteSource {
public:
    /// The file is read when it is first needed. A broken one logs an error and draws nothing.
    static std::shared_ptr<SpriteSource> FromSvg(std::filesystem::path file);
    static std::shared_ptr<SpriteSource> FromPicture(const base::Picture& picture);
    /// Nothing for an unknown name.
    static std::shared_ptr<SpriteSource> FromIcon(std::string_view name);
    virtual ~SpriteSource() = default;

    virtual Vec2 Size() const = 0;
    /// Whether another thread should rasterise it, because that may take longer than the frame can spare.
    virtual bool ShouldDefer(Vec2 /*pixels*/, bool /*frameIsLate*/) const { return false; }
    Bitmap Rasterize(Vec2 pixels) const;

    const std::uint64_t Id = RasterCache::NewSourceId();
    std::string Name;

private:
    /// Fills `Size` from the origin.
    virtual void Draw(cairo_t* cairo) const = 0;
};

}  // namespace engine
