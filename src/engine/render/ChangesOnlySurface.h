#pragma once

#include "engine/render/Surface.h"

namespace engine {

/// Holds a frame's triangles back, compares them with the last frame's, and lets another surface fill only
/// the areas that differ. Most of a screen stands still, and without a GPU filling it is most of the game's
/// work.
class ChangesOnlySurface final : public Surface {
public:
    explicit ChangesOnlySurface(Surface& surface) : _surface(surface) {}

    std::unique_ptr<Texture> Upload(Bitmap bitmap) override { return _surface.Upload(std::move(bitmap)); }
    std::unique_ptr<Texture> CreateTarget(Vec2 size) override;
    void Draw(Texture& target, Rect clip, const Mesh& mesh, const Texture* source, Blend blend) override;

    /// Ends the frame, and brings its picture up to date. False if that was right as it stood.
    bool Finish(const Texture& frame);
    /// The next frame is filled whole.
    void Forget() { _before.clear(); }

private:
    struct Call {
        Texture* Target;
        const Texture* Source;
        Blend Mode;
        /// The whole pixels that it can touch.
        Rect Area;
        Mesh Triangles;

        bool operator==(const Call& other) const;
    };

    std::vector<Rect> ChangedAreas() const;

    Surface& _surface;
    std::vector<Call> _calls;
    std::vector<Call> _before;
};

}  // namespace engine
