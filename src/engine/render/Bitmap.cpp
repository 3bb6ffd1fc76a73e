/*
 * Converts between pictures with straight alpha and premultiplied pixels, lets Cairo draw into
 * those pixels, and shifts their hue, saturation and value. Every path keeps or expects colour
 * channels no greater than the alpha.
 */
#include "engine/render/Bitmap.h"

#include <cairo.h>

#include <memory>
#include <utility>

namespace engine {
namespace {

// Each part must be within 0 to 255, or it spills into its neighbour.
std::uint32_t Pack(std::uint32_t alpha, std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return alpha << 24 | red << 16 | green << 8 | blue;
}

// Hue and saturation are the same with premultiplied alpha; only the value's ceiling is the alpha.
std::uint32_t Shifted(std::uint32_t pixel, const HsvShift& shift) {
    const float red = pixel >> 16 & 255;
    const float green = pixel >> 8 & 255;
    const float blue = pixel & 255;
    const float high = std::max({red, green, blue});
    const float range = high - std::min({red, green, blue});
    // Black has no hue or saturation, and `high` is a divisor below.
    if (high == 0) return pixel;

    float sixths = 0;
    if (range > 0) {
        // The hue in sixths of a turn: red is 0, green 2, blue 4. It may be negative here, as
        // `channel` wraps it.
        sixths = high == red     ? (green - blue) / range
                 : high == green ? (blue - red) / range + 2
                                 : (red - green) / range + 4;
    }
    sixths += shift.Hue * 6;
    const float saturation = Clamp01(range / high * shift.Saturation);
    const float value = std::clamp<float>(high * shift.Value, 0, pixel >> 24);
    const auto channel = [&](float offset) {
        // Wraps `k` into 0 to 6. For pure red, offset 5 gives min(5, -1), clamped to 0, and so the
        // full value; offsets 3 and 1 both give 1, and so nothing.
        float k = offset + sixths;
        k -= 6 * std::floor(k / 6);
        return static_cast<std::uint32_t>(value * (1 - saturation * Clamp01(std::min(k, 4 - k))) + 0.5f);
    };
    return Pack(pixel >> 24, channel(5), channel(3), channel(1));
}

}  // namespace

Bitmap::Bitmap(const base::Picture& picture) : Bitmap(picture.Width, picture.Height) {
    const std::uint8_t* from = picture.Pixels.data();
    for (std::uint32_t& pixel : Pixels) {
        // Adding 127 rounds to the nearest: 200 at alpha 128 becomes 100.
        const auto premultiplied = [from](int channel) { return (from[channel] * from[3] + 127) / 255; };
        pixel = Pack(from[3], premultiplied(0), premultiplied(1), premultiplied(2));
        from += 4;
    }
}

base::Picture Bitmap::ToPicture() const {
    base::Picture picture(Width, Height);
    std::uint8_t* to = picture.Pixels.data();
    for (const std::uint32_t pixel : Pixels) {
        const std::uint32_t alpha = pixel >> 24;
        // This division rounds down, so 100 at alpha 128 returns as 199, not 200. The limit of 255
        // catches a channel above its alpha.
        for (const int shift : {16, 8, 0}) {
            *to++ = alpha == 0 ? 0 : std::min(255u, (pixel >> shift & 255) * 255 / alpha);
        }
        *to++ = alpha;
    }
    return picture;
}

// Cairo's ARGB32 has the same layout as `Pixels`, so it draws in place without a copy. `Pixels`
// must not be resized while `draw` runs.
void Bitmap::Draw(const std::function<void(cairo_t*)>& draw) {
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(Pixels.data()),
                                            CAIRO_FORMAT_ARGB32, Width, Height, Width * 4),
        cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cairo(cairo_create(surface.get()),
                                                                   cairo_destroy);
    draw(cairo.get());
    // Ends Cairo's access to the pixels even if `draw` has kept a reference to the surface.
    cairo_surface_finish(surface.get());
}

void Bitmap::Shift(const HsvShift& shift) {
    if (shift == HsvShift{}) return;
    for (std::uint32_t& pixel : Pixels) pixel = Shifted(pixel, shift);
}

}  // namespace engine
