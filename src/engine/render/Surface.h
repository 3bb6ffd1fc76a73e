#pragma once

#include <map>
#include <memory>

#include "engine/render/Bitmap.h"
#include "engine/render/Mesh.h"

namespace engine {

/// Pixels that one `Surface` can draw from, or into.
class Texture {
public:
    explicit Texture(Vec2 size) : Size(size) {}
    virtual ~Texture() = default;

    const Vec2 Size;
};

enum class Blend {
    Over,
    Replace,
    /// Multiplies what is there by the alpha of what is drawn.
    Mask
};

/// Something that fills triangles. Positions are pixels from the top left, and colours are premultiplied.
class Surface {
public:
    virtual ~Surface() = default;

    virtual std::unique_ptr<Texture> Upload(Bitmap bitmap) = 0;
    virtual std::unique_ptr<Texture> CreateTarget(Vec2 size) = 0;
    /// Without a source the triangles are plain. The clip is in whole pixels and inside the target.
    virtual void Draw(Texture& target, Rect clip, const Mesh& mesh, const Texture* source, Blend blend) = 0;

    /// A texture to draw into, kept from one frame to the next under that number. Its contents are undefined.
    Texture& Target(int number, Vec2 size) {
        auto& target = _targets[number];
        if (!target || target->Size != size) target = CreateTarget(size);
        return *target;
    }

private:
    std::map<int, std::unique_ptr<Texture>> _targets;
};

}  // namespace engine
