#include "engine/render/SoftwareSurface.h"

#include <utility>

namespace engine {
namespace {

struct SoftwareTexture final : Texture {
    explicit SoftwareTexture(Bitmap bitmap)
        : Texture({float(bitmap.Width), float(bitmap.Height)}), Contents(std::move(bitmap)) {}

    Bitmap Contents;
};

// Pixels are worked on two channels at a time. Weights run from 0 to 256.
constexpr std::uint32_t EvenChannels = 0x00ff00ff;

std::uint32_t Mix(std::uint32_t from, std::uint32_t to, std::uint32_t weight) {
    const auto pair = [=](int shift) {
        return (from >> shift & EvenChannels) * (256 - weight) + (to >> shift & EvenChannels) * weight +
               0x00800080;
    };
    return (pair(0) >> 8 & EvenChannels) | (pair(8) & ~EvenChannels);
}

std::uint32_t Scaled(std::uint32_t pixel, std::uint32_t weight) {
    return ((pixel & EvenChannels) * weight >> 8 & EvenChannels) |
           ((pixel >> 8 & EvenChannels) * weight & ~EvenChannels);
}

std::uint32_t Multiplied(std::uint32_t a, std::uint32_t b) {
    std::uint32_t product = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        product |= ((a >> shift & 255) * ((b >> shift & 255) + 1) >> 8) << shift;
    }
    return product;
}

std::uint32_t Packed(Color color) {
    const auto channel = [](float value, float limit) {
        return static_cast<std::uint32_t>(std::max(0.0f, std::min(value, limit)) * 255 + 0.5f);
    };
    const float alpha = std::min(color.a, 1.0f);
    return channel(alpha, 1) << 24 | channel(color.r, alpha) << 16 | channel(color.g, alpha) << 8 |
           channel(color.b, alpha);
}

std::uint32_t Sample(const Bitmap& bitmap, Vec2 uv) {
    const auto fixed = [](float fraction, int size) {
        return static_cast<int>(std::max(0.0f, std::min(fraction * size - 0.5f, size - 1.0f)) * 256 + 0.5f);
    };
    const int x = fixed(uv.x, bitmap.Width);
    const int y = fixed(uv.y, bitmap.Height);
    const std::uint32_t* at = bitmap.Pixels.data() + std::size_t(y >> 8) * bitmap.Width + (x >> 8);
    const auto across = [x](const std::uint32_t* left) {
        return x & 255 ? Mix(left[0], left[1], x & 255) : *left;
    };
    return y & 255 ? Mix(across(at), across(at + bitmap.Width), y & 255) : across(at);
}

std::uint32_t Blended(std::uint32_t beneath, std::uint32_t pixel, Blend blend) {
    const std::uint32_t alpha = pixel >> 24;
    switch (blend) {
        case Blend::Over: return alpha == 255 ? pixel : pixel + Scaled(beneath, 256 - alpha);
        case Blend::Replace: return pixel;
        case Blend::Mask: return Scaled(beneath, alpha + 1);
    }
    return pixel;
}

/// A value that changes evenly over a triangle.
template <class T>
struct Slope {
    Slope(const Vertex& a, const Vertex& b, const Vertex& c, T Vertex::* field)
        : Origin(a.Position), Start(a.*field) {
        const Vec2 ab = b.Position - Origin;
        const Vec2 ac = c.Position - Origin;
        const float inverseArea = 1 / Cross(ab, ac);
        PerX = ((b.*field - Start) * ac.y - (c.*field - Start) * ab.y) * inverseArea;
        PerY = ((c.*field - Start) * ab.x - (b.*field - Start) * ac.x) * inverseArea;
    }
    T At(int x, int y) const { return Start + PerX * (x + 0.5f - Origin.x) + PerY * (y + 0.5f - Origin.y); }

    Vec2 Origin;
    T Start;
    T PerX;
    T PerY;
};

/// The first pixel whose centre is at or past the coordinate, within limits.
int PixelFrom(float coordinate, float low, float high) {
    return static_cast<int>(std::ceil(std::max(low, std::min(coordinate - 0.5f, high))));
}

void FillTriangle(Bitmap& target, Rect clip, Vertex a, Vertex b, Vertex c, const Bitmap* source,
                  Blend blend) {
    // Every edge is walked downwards, so two triangles that share it agree on each pixel.
    if (b.Position.y < a.Position.y) std::swap(a, b);
    if (c.Position.y < b.Position.y) std::swap(b, c);
    if (b.Position.y < a.Position.y) std::swap(a, b);
    if (!(std::abs(Cross(b.Position - a.Position, c.Position - a.Position)) > 1e-6f)) return;

    const Slope uv(a, b, c, &Vertex::Uv);
    const Slope tint(a, b, c, &Vertex::Tint);
    const bool evenRows =
        std::abs(tint.PerX.r) + std::abs(tint.PerX.g) + std::abs(tint.PerX.b) + std::abs(tint.PerX.a) < 1e-6f;
    const int lastRow = PixelFrom(c.Position.y, clip.Min.y, clip.Max.y);
    for (int y = PixelFrom(a.Position.y, clip.Min.y, clip.Max.y); y < lastRow; ++y) {
        const float centre = y + 0.5f;
        const auto crossing = [&](Vec2 top, Vec2 bottom) {
            return PixelFrom(top.x + (bottom.x - top.x) * (centre - top.y) / (bottom.y - top.y), clip.Min.x,
                             clip.Max.x);
        };
        const int one = crossing(a.Position, c.Position);
        const int other =
            centre < b.Position.y ? crossing(a.Position, b.Position) : crossing(b.Position, c.Position);
        const int left = std::min(one, other);
        const int right = std::max(one, other);

        std::uint32_t* row = target.Pixels.data() + std::size_t(y) * target.Width;
        const std::uint32_t rowTint = Packed(tint.At(left, y));
        for (int x = left; x < right; ++x) {
            std::uint32_t pixel = evenRows ? rowTint : Packed(tint.At(x, y));
            if (source) {
                const std::uint32_t texel = Sample(*source, uv.At(x, y));
                pixel = pixel == 0xffffffff || texel == 0 ? texel : Multiplied(texel, pixel);
            }
            row[x] = Blended(row[x], pixel, blend);
        }
    }
}

}  // namespace

std::unique_ptr<Texture> SoftwareSurface::Upload(Bitmap bitmap) {
    return std::make_unique<SoftwareTexture>(std::move(bitmap));
}

std::unique_ptr<Texture> SoftwareSurface::CreateTarget(Vec2 size) {
    return Upload(Bitmap(static_cast<int>(size.x), static_cast<int>(size.y)));
}

const Bitmap& SoftwareSurface::PixelsOf(const Texture& texture) {
    return static_cast<const SoftwareTexture&>(texture).Contents;
}

void SoftwareSurface::Draw(Texture& target, Rect clip, const Mesh& mesh, const Texture* source, Blend blend) {
    Bitmap& pixels = static_cast<SoftwareTexture&>(target).Contents;
    for (std::size_t i = 0; i < mesh.Indices.size(); i += 3) {
        const auto corner = [&](int number) { return mesh.Vertices[mesh.Indices[i + number]]; };
        FillTriangle(pixels, clip, corner(0), corner(1), corner(2), source ? &PixelsOf(*source) : nullptr,
                     blend);
    }
}

}  // namespace engine
