#pragma once

#include <vector>

#include "engine/render/Surface.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

/// Draws through an accelerated SDL renderer, which must outlive it and its textures.
class GpuSurface final : public Surface {
public:
    explicit GpuSurface(SDL_Renderer& renderer);
    ~GpuSurface() override;
    static bool Supports(SDL_Renderer& renderer);

    std::unique_ptr<Texture> Upload(Bitmap bitmap) override;
    void Draw(Texture& target, Rect clip, const Mesh& mesh, const Texture* source, Blend blend) override;

    static SDL_Texture* HandleOf(const Texture& texture);

private:
    std::unique_ptr<Texture> CreateTarget(Vec2 size) override;

    SDL_Renderer& _renderer;
    std::vector<SDL_Vertex> _vertices;
};

}  // namespace engine
