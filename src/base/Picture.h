#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

/// Pixels as red, green, blue and straight (not premultiplied) alpha bytes, the top row first.
struct Picture {
    static constexpr std::size_t DefaultPixelLimit = 4096 * 4096;

    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;

    Picture() = default;
    /// Transparent black.
    Picture(int width, int height);

    /// Reads PNG or JPEG bytes, turned upright. Nothing for any other format, for broken or cut-off data, and
    /// for a picture of more pixels than the limit, which is refused before memory is set aside for it.
    static std::optional<Picture> Decode(std::string_view bytes, std::size_t pixelLimit = DefaultPixelLimit);

    /// Both give no bytes for an empty picture. JPEG drops the alpha; its quality is 1 to 100.
    std::string EncodePng() const;
    std::string EncodeJpeg(int quality = 75) const;

    bool Empty() const { return Pixels.empty(); }
    /// The four bytes of a pixel.
    std::uint8_t* At(int x, int y) { return &Pixels[(std::size_t(y) * Width + x) * 4]; }
    const std::uint8_t* At(int x, int y) const { return &Pixels[(std::size_t(y) * Width + x) * 4]; }

    Picture Scaled(int width, int height) const;
    /// Shrunk, keeping its shape, until neither side is longer than this. Never enlarged.
    Picture FittedWithin(int longestSide) const;
    /// The part of the rectangle, measured from the top left, that lies within the picture.
    Picture Cropped(int x, int y, int width, int height) const;

    bool operator==(const Picture&) const = default;
};

}  // namespace base
