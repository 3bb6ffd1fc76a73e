/*
 * Rasterises textured, tinted triangles on the processor into 32-bit premultiplied pixels with
 * alpha in the top byte. `Draw` walks the index list and offers six indices that form a quad to
 * `FillRectangle`, which lets pixman composite them. What it refuses goes to `FillTriangle`, which
 * interpolates with `Slope`, reads texels with `Sample` and combines them with `Blended`. Both
 * routes round edges with `PixelFrom` and colours with `Packed`, so neighbouring shapes meet
 * without gaps or overlaps whichever route each one takes.
 */
#include "engine/render/SoftwareSurface.h"

#include <pixman.h>

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <utility>

namespace engine {
namespace {

struct SoftwareTexture final : Texture {
    // The base is initialised before `Contents`, so the size is read before the bitmap is moved
    // from.
    explicit SoftwareTexture(Bitmap bitmap)
        : Texture({float(bitmap.Width), float(bitmap.Height)}), Contents(std::move(bitmap)) {}

    Bitmap Contents;
};

// Pixels are worked on two channels at a time. Weights run from 0 to 256.
constexpr std::uint32_t EvenChannels = 0x00ff00ff;

// Blends two pixels, `weight` 0 giving `from` and 256 giving `to`. Each channel has a 16-bit lane,
// and the largest sum, 255 * 256 + 128 = 65408, still fits, so no channel carries into the next.
// The added 128 rounds to nearest.
std::uint32_t Mix(std::uint32_t from, std::uint32_t to, std::uint32_t weight) {
    const auto pair = [=](int shift) {
        return (from >> shift & EvenChannels) * (256 - weight) + (to >> shift & EvenChannels) * weight +
               0x00800080;
    };
    // The second pair was shifted down by 8 before multiplying, so its results already sit in the
    // odd bytes and only need masking.
    return (pair(0) >> 8 & EvenChannels) | (pair(8) & ~EvenChannels);
}

// Like `Mix` towards zero, but rounding down, which `Blended` relies on to keep its sum within
// 255.
std::uint32_t Scaled(std::uint32_t pixel, std::uint32_t weight) {
    return ((pixel & EvenChannels) * weight >> 8 & EvenChannels) |
           ((pixel >> 8 & EvenChannels) * weight & ~EvenChannels);
}

// Multiplies channel by channel. Adding 1 to `b` makes 255 an exact identity, and 0 still gives 0:
// 200 times 127 becomes 200 * 128 >> 8 = 100.
std::uint32_t Multiplied(std::uint32_t a, std::uint32_t b) {
    std::uint32_t product = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        product |= ((a >> shift & 255) * ((b >> shift & 255) + 1) >> 8) << shift;
    }
    return product;
}

// Clamps colours to the alpha as well as to 0, since a premultiplied channel above its alpha could
// overflow the addition in `Blended`. An alpha of 0.5 becomes 128.
std::uint32_t Packed(Color color) {
    const auto channel = [](float value, float limit) {
        return static_cast<std::uint32_t>(std::max(0.0f, std::min(value, limit)) * 255 + 0.5f);
    };
    const float alpha = std::min(color.a, 1.0f);
    return channel(alpha, 1) << 24 | channel(color.r, alpha) << 16 | channel(color.g, alpha) << 8 |
           channel(color.b, alpha);
}

// Bilinear lookup in fixed point with 8 fractional bits. Texel centres lie at halves, hence the
// 0.5 taken off: in a bitmap 4 wide, 0.5 gives 1.5, stored as 384, which is texel 1 with weight
// 128 towards texel 2.
std::uint32_t Sample(const Bitmap& bitmap, Vec2 uv) {
    const auto fixed = [](float fraction, int size) {
        return static_cast<int>(std::max(0.0f, std::min(fraction * size - 0.5f, size - 1.0f)) * 256 + 0.5f);
    };
    const int x = fixed(uv.x, bitmap.Width);
    const int y = fixed(uv.y, bitmap.Height);
    const std::uint32_t* at = bitmap.Pixels.data() + std::size_t(y >> 8) * bitmap.Width + (x >> 8);
    const auto across = [x](const std::uint32_t* left) {
        // The right neighbour is read only for a nonzero fraction. Coordinates are clamped to the
        // last texel exactly, where the fraction is 0, so this test keeps the read inside the row;
        // the one for `y` does the same for the last row.
        return x & 255 ? Mix(left[0], left[1], x & 255) : *left;
    };
    return y & 255 ? Mix(across(at), across(at + bitmap.Width), y & 255) : across(at);
}

std::uint32_t Blended(std::uint32_t beneath, std::uint32_t pixel, Blend blend) {
    const std::uint32_t alpha = pixel >> 24;
    switch (blend) {
        // With premultiplied input the sum cannot carry: at alpha 128 an opaque 255 beneath scales
        // to 255 * 128 >> 8 = 127, and 128 + 127 = 255.
        case Blend::Over: return alpha == 255 ? pixel : pixel + Scaled(beneath, 256 - alpha);
        case Blend::Replace: return pixel;
        // The extra 1 makes alpha 255 keep what is beneath unchanged, while alpha 0 still clears
        // it.
        case Blend::Mask: return Scaled(beneath, alpha + 1);
    }
    return pixel;
}

/// A value that changes evenly over a triangle.
template <class T>
struct Slope {
    // Solves for the plane through the three corner values. With corners (0,0), (10,0) and (0,10)
    // and values 0, 1 and 0, `PerX` is 1 * 10 / 100 = 0.1 and `PerY` is 0. It divides by the
    // triangle's doubled area, so callers must turn away flat triangles first.
    Slope(const Vertex& a, const Vertex& b, const Vertex& c, T Vertex::* field)
        : Origin(a.Position), Start(a.*field) {
        const Vec2 ab = b.Position - Origin;
        const Vec2 ac = c.Position - Origin;
        const float inverseArea = 1 / Cross(ab, ac);
        PerX = ((b.*field - Start) * ac.y - (c.*field - Start) * ab.y) * inverseArea;
        PerY = ((c.*field - Start) * ab.x - (b.*field - Start) * ac.x) * inverseArea;
    }
    // Evaluates at the pixel's centre, the same point that decides whether the pixel is covered.
    T At(int x, int y) const { return Start + PerX * (x + 0.5f - Origin.x) + PerY * (y + 0.5f - Origin.y); }

    Vec2 Origin;
    T Start;
    T PerX;
    T PerY;
};

/// The first pixel whose centre is at or past the coordinate, within limits.
int PixelFrom(float coordinate, float low, float high) {
    // Used for both ends of half-open ranges: an edge at 2.5 gives 2, so one shape stops before
    // pixel 2 and its neighbour starts there. Clamping comes before the cast, so a far-off
    // coordinate cannot overflow the integer.
    return static_cast<int>(std::ceil(std::max(low, std::min(coordinate - 0.5f, high))));
}

// Scanline fill. The corners are sorted by height, then each row is filled between the long edge
// from `a` to `c` and whichever short edge the row's centre meets.
void FillTriangle(Bitmap& target, Rect clip, Vertex a, Vertex b, Vertex c, const Bitmap* source,
                  Blend blend) {
    // Every edge is walked downwards, so two triangles that share it agree on each pixel.
    if (b.Position.y < a.Position.y) std::swap(a, b);
    if (c.Position.y < b.Position.y) std::swap(b, c);
    if (b.Position.y < a.Position.y) std::swap(a, b);
    // Written as a negated comparison so that an area that is not a number is rejected along with
    // one near zero. `Slope` depends on this.
    if (!(std::abs(Cross(b.Position - a.Position, c.Position - a.Position)) > 1e-6f)) return;

    const Slope uv(a, b, c, &Vertex::Uv);
    const Slope tint(a, b, c, &Vertex::Tint);
    // When the tint does not change from left to right, it is packed once for the row instead of
    // once for each pixel.
    const bool evenRows =
        std::abs(tint.PerX.r) + std::abs(tint.PerX.g) + std::abs(tint.PerX.b) + std::abs(tint.PerX.a) < 1e-6f;
    const int lastRow = PixelFrom(c.Position.y, clip.Min.y, clip.Max.y);
    for (int y = PixelFrom(a.Position.y, clip.Min.y, clip.Max.y); y < lastRow; ++y) {
        const float centre = y + 0.5f;
        const auto crossing = [&](Vec2 top, Vec2 bottom) {
            // The division is sound because a row is visited only if its centre lies at or below
            // the edge's top and above its bottom, so the two heights differ.
            return PixelFrom(top.x + (bottom.x - top.x) * (centre - top.y) / (bottom.y - top.y), clip.Min.x,
                             clip.Max.x);
        };
        const int one = crossing(a.Position, c.Position);
        const int other =
            centre < b.Position.y ? crossing(a.Position, b.Position) : crossing(b.Position, c.Position);
        // The middle corner may lie on either side of the long edge, so the crossings come in no
        // fixed order.
        const int left = std::min(one, other);
        const int right = std::max(one, other);

        std::uint32_t* row = target.Pixels.data() + std::size_t(y) * target.Width;
        const std::uint32_t rowTint = Packed(tint.At(left, y));
        for (int x = left; x < right; ++x) {
            std::uint32_t pixel = evenRows ? rowTint : Packed(tint.At(x, y));
            if (source) {
                const std::uint32_t texel = Sample(*source, uv.At(x, y));
                // A white tint leaves the texel as it is, and a fully transparent texel stays zero
                // under any tint, so both skip the multiplication. `Blended` still runs, because
                // replacing or masking with zero has to clear the target.
                pixel = pixel == 0xffffffff || texel == 0 ? texel : Multiplied(texel, pixel);
            }
            row[x] = Blended(row[x], pixel, blend);
        }
    }
}

struct PixmanRelease {
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using PixmanImage = std::unique_ptr<pixman_image_t, PixmanRelease>;

/// Lends the pixels to pixman, which reads and writes them in place.
PixmanImage ImageOf(const Bitmap& bitmap) {
    // The image refers to the bitmap's own memory, so the bitmap must outlive it and keep its
    // buffer. The stride is given in bytes.
    return PixmanImage(pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, bitmap.Width, bitmap.Height,
                                                         const_cast<std::uint32_t*>(bitmap.Pixels.data()),
                                                         bitmap.Width * 4));
}

PixmanImage SolidImage(std::uint32_t pixel) {
    const auto channel = [pixel](int shift) {
        // Multiplying by 257 stretches 8 bits evenly over 16: 255 becomes 65535 and 128 becomes
        // 32896.
        return static_cast<std::uint16_t>((pixel >> shift & 255) * 257);
    };
    const pixman_color_t color{channel(16), channel(8), channel(0), channel(24)};
    return PixmanImage(pixman_image_create_solid_fill(&color));
}

// The pixman counterpart of `Blended`; the two must be changed together. `PIXMAN_OP_IN_REVERSE`
// multiplies the destination by the source's alpha.
pixman_op_t OperatorOf(Blend blend) {
    switch (blend) {
        case Blend::Over: return PIXMAN_OP_OVER;
        case Blend::Replace: return PIXMAN_OP_SRC;
        case Blend::Mask: return PIXMAN_OP_IN_REVERSE;
    }
    return PIXMAN_OP_OVER;
}

// A premultiplied tint whose channels all equal its alpha is white at some opacity. It scales the
// four channels alike, so pixman can apply it as a mask.
bool IsGrey(std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    return (pixel >> 16 & 255) == alpha && (pixel >> 8 & 255) == alpha && (pixel & 255) == alpha;
}

/// The source's pixel coordinates at each point of the target, as pixman wants them.
pixman_transform_t SourceTransform(const Slope<Vec2>& uv, const Bitmap& source) {
    const auto row = [&](float size, float perX, float perY, float start) {
        // Multiplies out `Slope::At` so that the origin is folded into one constant. The half
        // pixel is left out because pixman itself samples at pixel centres.
        const float offset = start - perX * uv.Origin.x - perY * uv.Origin.y;
        return std::array{pixman_double_to_fixed(size * perX), pixman_double_to_fixed(size * perY),
                          pixman_double_to_fixed(size * offset)};
    };
    const auto x = row(float(source.Width), uv.PerX.x, uv.PerY.x, uv.Start.x);
    const auto y = row(float(source.Height), uv.PerX.y, uv.PerY.y, uv.Start.y);
    return {{{x[0], x[1], x[2]}, {y[0], y[1], y[2]}, {0, 0, pixman_fixed_1}}};
}

/// A rectangle square to the pixels with one tint: most of what a screen is made of. pixman composites it
/// with SIMD, covering the same pixels and sampling at the same points as `FillTriangle`. Answers false,
/// drawing nothing, for any other shape.
bool FillRectangle(Bitmap& target, Rect clip, std::span<const Vertex, 4> corners, const Bitmap* source,
                   Blend blend) {
    const Vertex& a = corners[0];
    const Vertex& b = corners[1];
    const Vertex& c = corners[2];
    const Vertex& d = corners[3];
    const auto same = [](Color one, Color other) {
        return one.r == other.r && one.g == other.g && one.b == other.b && one.a == other.a;
    };
    // The corners go round the outline, so the first side may be horizontal or vertical; both
    // windings pass.
    const bool square = (a.Position.y == b.Position.y && b.Position.x == c.Position.x &&
                         c.Position.y == d.Position.y && d.Position.x == a.Position.x) ||
                        (a.Position.x == b.Position.x && b.Position.y == c.Position.y &&
                         c.Position.x == d.Position.x && d.Position.y == a.Position.y);
    // Zero when the texture coordinates form a parallelogram. Only then does the slope taken from
    // `a`, `b` and `c` also hold at `d`.
    const Vec2 skew = a.Uv + c.Uv - b.Uv - d.Uv;
    if (!square || !same(a.Tint, b.Tint) || !same(a.Tint, c.Tint) || !same(a.Tint, d.Tint) ||
        std::abs(skew.x) + std::abs(skew.y) > 1e-5f ||
        !(std::abs(Cross(b.Position - a.Position, c.Position - a.Position)) > 1e-6f)) {
        return false;
    }
    // `a` and `c` are opposite corners, so between them they give the bounds, mirrored shapes
    // included.
    const int left = PixelFrom(std::min(a.Position.x, c.Position.x), clip.Min.x, clip.Max.x);
    const int right = PixelFrom(std::max(a.Position.x, c.Position.x), clip.Min.x, clip.Max.x);
    const int top = PixelFrom(std::min(a.Position.y, c.Position.y), clip.Min.y, clip.Max.y);
    const int bottom = PixelFrom(std::max(a.Position.y, c.Position.y), clip.Min.y, clip.Max.y);
    // Nothing is visible, but the shape has been dealt with; answering false would send it through
    // `FillTriangle` for nothing.
    if (right <= left || bottom <= top) return true;

    const std::uint32_t tint = Packed(a.Tint);
    const PixmanImage destination = ImageOf(target);
    const auto composite = [&](pixman_op_t op, pixman_image_t* from, pixman_image_t* mask) {
        // The source origin equals the destination origin, so pixman feeds target coordinates into
        // the transform, as `SourceTransform` expects.
        pixman_image_composite32(op, from, mask, destination.get(), left, top, 0, 0, left, top, right - left,
                                 bottom - top);
    };
    if (!source) {
        // An opaque colour hides what is beneath, so a plain fill gives the same result with less
        // work.
        if (blend == Blend::Over && tint >> 24 == 255) blend = Blend::Replace;
        // Only `Over` may skip a zero colour. With `Replace` or `Mask` it clears the area.
        if (blend != Blend::Over || tint != 0) composite(OperatorOf(blend), SolidImage(tint).get(), nullptr);
        return true;
    }

    const PixmanImage texture = ImageOf(*source);
    const pixman_transform_t transform = SourceTransform(Slope(a, b, c, &Vertex::Uv), *source);
    pixman_image_set_transform(texture.get(), &transform);
    pixman_image_set_filter(texture.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
    // Repeats the border texels outwards, as the clamping in `Sample` does. Otherwise filtering
    // would fade the edges into transparency.
    pixman_image_set_repeat(texture.get(), PIXMAN_REPEAT_PAD);
    if (tint == 0xffffffff || IsGrey(tint)) {
        const PixmanImage opacity = tint == 0xffffffff ? nullptr : SolidImage(tint);
        composite(OperatorOf(blend), texture.get(), opacity.get());
        return true;
    }
    // A coloured tint multiplies each channel on its own, which no pixman operator does.
    Bitmap sampled(right - left, bottom - top);
    const PixmanImage scratch = ImageOf(sampled);
    // The texels are first resampled alone into a scratch bitmap of the covered area. Its pixel
    // (0,0) corresponds to (`left`, `top`) of the target, hence the differing origins.
    pixman_image_composite32(PIXMAN_OP_SRC, texture.get(), nullptr, scratch.get(), left, top, 0, 0, 0, 0,
                             sampled.Width, sampled.Height);
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* row = target.Pixels.data() + std::size_t(y) * target.Width;
        const std::uint32_t* texels = sampled.Pixels.data() + std::size_t(y - top) * sampled.Width - left;
        for (int x = left; x < right; ++x) {
            const std::uint32_t texel = texels[x];
            row[x] = Blended(row[x], texel == 0 ? texel : Multiplied(texel, tint), blend);
        }
    }
    return true;
}

// Recognises two triangles that share a diagonal, such as 4, 5, 6, 4, 6, 7 with at least 8
// vertices. The bounds check is what allows `Draw` to take four consecutive vertices from the
// first index.
bool IsRectangle(std::span<const int> indices, std::size_t vertices) {
    if (indices.size() < 6) return false;
    const int first = indices[0];
    return first >= 0 && std::size_t(first) + 4 <= vertices &&
           std::ranges::equal(indices.first(6),
                              std::array{first, first + 1, first + 2, first, first + 2, first + 3});
}

}  // namespace

std::unique_ptr<Texture> SoftwareSurface::Upload(Bitmap bitmap) {
    return std::make_unique<SoftwareTexture>(std::move(bitmap));
}

// Fractions of a pixel are dropped, and the texture reports the resulting whole size.
std::unique_ptr<Texture> SoftwareSurface::CreateTarget(Vec2 size) {
    return Upload(Bitmap(static_cast<int>(size.x), static_cast<int>(size.y)));
}

// The cast is unchecked, so the texture must have been made by a `SoftwareSurface`. The reference
// lasts as long as the texture.
const Bitmap& SoftwareSurface::PixelsOf(const Texture& texture) {
    return static_cast<const SoftwareTexture&>(texture).Contents;
}

void SoftwareSurface::Draw(Texture& target, Rect clip, const Mesh& mesh, const Texture* source, Blend blend) {
    Bitmap& pixels = static_cast<SoftwareTexture&>(target).Contents;
    const Bitmap* sourcePixels = source ? &PixelsOf(*source) : nullptr;
    const std::span<const int> indices(mesh.Indices);
    // One or two indices left over at the end are ignored.
    for (std::size_t i = 0; i + 2 < indices.size();) {
        if (IsRectangle(indices.subspan(i), mesh.Vertices.size()) &&
            FillRectangle(pixels, clip, std::span(mesh.Vertices).subspan(indices[i]).first<4>(), sourcePixels,
                          blend)) {
            i += 6;
            continue;
        }
        const auto corner = [&](std::size_t number) { return mesh.Vertices[indices[i + number]]; };
        // Draws only the first triangle of a quad that was refused. The second, such as 0, 2, 3,
        // cannot start a new match, since its second index does not follow its first, so it
        // arrives here on the next turn.
        FillTriangle(pixels, clip, corner(0), corner(1), corner(2), sourcePixels, blend);
        i += 3;
    }
}

}  // namespace engine
