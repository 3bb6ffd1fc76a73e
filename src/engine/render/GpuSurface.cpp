/*
 * Fills triangles through SDL's renderer. Textures and targets wrap SDL handles, and a draw
 * selects the target, sets the clip and blend mode, converts the vertices to SDL's layout and
 * submits them. The blend modes expect colours already multiplied by their alpha. Every texture
 * passed in must have been made by this surface, because its handle is reached through an
 * unchecked cast.
 */
#include "engine/render/GpuSurface.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace engine {
namespace {

struct GpuTexture final : Texture {
    GpuTexture(SDL_Renderer& renderer, Vec2 size, SDL_TextureAccess access)
        : Texture(size),
          Handle(SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888, access, int(size.x), int(size.y))) {
        if (!Handle) throw std::runtime_error(std::string("Cannot make a texture: ") + SDL_GetError());
        SDL_SetTextureScaleMode(Handle, SDL_ScaleModeLinear);
    }
    ~GpuTexture() override { SDL_DestroyTexture(Handle); }

    SDL_Texture* const Handle;
};

SDL_BlendMode ModeFor(Blend blend) {
    const auto mode = [](SDL_BlendFactor source, SDL_BlendFactor beneath) {
        return SDL_ComposeCustomBlendMode(source, beneath, SDL_BLENDOPERATION_ADD, source, beneath,
                                          SDL_BLENDOPERATION_ADD);
    };
    switch (blend) {
        // The source is added as it is, and what lies beneath is scaled by one minus its alpha:
        // red 0.5 at alpha 0.5 over red 1 gives 1.
        case Blend::Over: return mode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
        // Nothing of the source's colour is added; its alpha scales what lies beneath, so alpha
        // 0.25 leaves a quarter of both colour and alpha there.
        case Blend::Mask: return mode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA);
        case Blend::Replace: break;
    }
    return SDL_BLENDMODE_NONE;
}

Uint8 ToByte(float channel) {
    // Adding a half makes the cast round to the nearest: 0.5 gives 128, not 127.
    return static_cast<Uint8>(Clamp01(channel) * 255 + 0.5f);
}

}  // namespace

GpuSurface::GpuSurface(SDL_Renderer& renderer) : _renderer(renderer) {}
GpuSurface::~GpuSurface() = default;

bool GpuSurface::Supports(SDL_Renderer& renderer) {
    // Setting the mode is itself the test, as SDL reports an error for one that the renderer
    // cannot do. The mode stays set afterwards.
    return SDL_RenderTargetSupported(&renderer) &&
           SDL_SetRenderDrawBlendMode(&renderer, ModeFor(Blend::Over)) == 0;
}

SDL_Texture* GpuSurface::HandleOf(const Texture& texture) {
    return static_cast<const GpuTexture&>(texture).Handle;
}

std::unique_ptr<Texture> GpuSurface::Upload(Bitmap bitmap) {
    auto texture = std::make_unique<GpuTexture>(_renderer, Vec2{float(bitmap.Width), float(bitmap.Height)},
                                                SDL_TEXTUREACCESS_STATIC);
    // The last argument is a row's length in bytes, at four bytes a pixel without padding: 400 for
    // a picture 100 wide.
    SDL_UpdateTexture(texture->Handle, nullptr, bitmap.Pixels.data(), bitmap.Width * 4);
    return texture;
}

std::unique_ptr<Texture> GpuSurface::CreateTarget(Vec2 size) {
    return std::make_unique<GpuTexture>(_renderer, size, SDL_TEXTUREACCESS_TARGET);
}

void GpuSurface::Draw(Texture& target, Rect clip, const Mesh& mesh, const Texture* source, Blend blend) {
    if (SDL_GetRenderTarget(&_renderer) != HandleOf(target))
        SDL_SetRenderTarget(&_renderer, HandleOf(target));
    // The clip comes after the target, because switching to another target resets it in SDL.
    const SDL_Rect scissor{int(clip.Min.x), int(clip.Min.y), int(clip.Width()), int(clip.Height())};
    SDL_RenderSetClipRect(&_renderer, &scissor);

    SDL_Texture* texture = source ? HandleOf(*source) : nullptr;
    // SDL takes the blend mode from the texture when there is one, and from the renderer
    // otherwise.
    if (texture) {
        SDL_SetTextureBlendMode(texture, ModeFor(blend));
    } else {
        SDL_SetRenderDrawBlendMode(&_renderer, ModeFor(blend));
    }

    _vertices.clear();
    for (const auto& [position, uv, tint] : mesh.Vertices) {
        // SDL refuses the whole call if one texture coordinate lies outside 0 to 1, so even a
        // small rounding excess has to be clamped.
        _vertices.push_back({{position.x, position.y},
                             {ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)},
                             {Clamp01(uv.x), Clamp01(uv.y)}});
    }
    SDL_RenderGeometry(&_renderer, texture, _vertices.data(), mesh.Count(), mesh.Indices.data(),
                       static_cast<int>(mesh.Indices.size()));
}

}  // namespace engine
