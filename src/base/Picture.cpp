/*
 * Decodes PNG and JPEG bytes into tightly packed RGBA pictures, and encodes, scales and crops
 * them, with GdkPixbuf doing the codec and scaling work. `Decode` reads the dimensions from the
 * raw bytes and applies the pixel limit before a loader sees them. Later operations lend a
 * picture's pixels to a pixbuf through `View` and bring results back through `Copy`. Most failures
 * inside the library surface as an empty picture or string, which `Decode` turns into no value.
 */
#include "base/Picture.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace base {
namespace {

struct Unref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using Pixbuf = std::unique_ptr<GdkPixbuf, Unref>;

unsigned BigEndian(std::string_view bytes, std::size_t at, std::size_t length) {
    unsigned value = 0;
    // `substr` throws for a start past the end, so the start is clamped; a short read uses the
    // bytes there are. The bytes 01 2C give 300.
    for (const char byte : bytes.substr(std::min(at, bytes.size()), length)) {
        // Without the cast, a byte of 0x80 or more could be sign-extended and overwrite the higher
        // bits.
        value = value << 8 | std::uint8_t(byte);
    }
    return value;
}

/// The loaders accept a file that stops short and allocate before they can be stopped, so the size and the
/// end marker are checked here first. Both give 0 for a file that is not whole.
std::uint64_t PngPixelCount(std::string_view bytes) {
    // 24 bytes cover the signature, the chunk length and type, and the width and height at 16 and
    // 20.
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR" || bytes.rfind("IEND") == bytes.npos) return 0;
    // Widened before multiplying: 65536 by 65536 would wrap to 0 in 32 bits.
    return std::uint64_t(BigEndian(bytes, 16, 4)) * BigEndian(bytes, 20, 4);
}

std::uint64_t JpegPixelCount(std::string_view bytes) {
    // Starts after the two-byte start marker. Nine bytes reach from a frame's marker to the end of
    // its width.
    for (std::size_t at = 2; at + 9 <= bytes.size() && bytes[at] == '\xFF';) {
        const unsigned marker = std::uint8_t(bytes[at + 1]);
        if (marker >= 0xC0 && marker <= 0xC2) {
            // Searching from the frame onwards ignores the end marker of a thumbnail embedded in
            // an earlier segment.
            if (bytes.find("\xFF\xD9", at) == bytes.npos) return 0;
            return std::uint64_t(BigEndian(bytes, at + 5, 2)) * BigEndian(bytes, at + 7, 2);
        }
        const bool hasSegment = marker == 0xC4 || (marker >= 0xDB && marker <= 0xFE);
        if (marker != 0xFF && !hasSegment) return 0;
        // A segment's length counts its own two bytes but not the marker, so length 16 moves 18
        // on. A fill byte 0xFF moves one.
        at += hasSegment ? 2 + BigEndian(bytes, at + 2, 2) : 1;
    }
    return 0;
}

/// Borrows the picture's pixels.
Pixbuf View(const Picture& picture) {
    // No destroy callback is given, so the picture keeps ownership and must outlive the pixbuf.
    return Pixbuf(gdk_pixbuf_new_from_data(picture.Pixels.data(), GDK_COLORSPACE_RGB, TRUE, 8, picture.Width,
                                           picture.Height, picture.Width * 4, nullptr, nullptr));
}

Picture Copy(const GdkPixbuf* source) {
    if (!source) return {};
    const Pixbuf rgba(gdk_pixbuf_add_alpha(source, FALSE, 0, 0, 0));
    if (!rgba) return {};
    Picture picture(gdk_pixbuf_get_width(source), gdk_pixbuf_get_height(source));
    const std::size_t stride = gdk_pixbuf_get_rowstride(rgba.get());
    const guint8* pixels = gdk_pixbuf_read_pixels(rgba.get());
    // Copied row by row because a pixbuf may pad its rows, while a picture's rows are exactly
    // `Width * 4` bytes.
    for (int y = 0; y < picture.Height; ++y) {
        std::memcpy(picture.At(0, y), pixels + y * stride, std::size_t(picture.Width) * 4);
    }
    return picture;
}

std::string Encode(GdkPixbuf* pixbuf, const char* format, const char* option, const char* value) {
    gchar* buffer = nullptr;
    gsize size = 0;
    // A null `option` ends the argument list early, so no options are passed.
    if (!gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, format, nullptr, option, value, nullptr))
        return {};
    std::string bytes(buffer, size);
    g_free(buffer);
    return bytes;
}

}  // namespace

Picture::Picture(int width, int height)
    : Width(std::max(width, 0)), Height(std::max(height, 0)), Pixels(std::size_t(Width) * Height * 4) {}

std::optional<Picture> Picture::Decode(std::string_view bytes, std::size_t pixelLimit) {
    const bool png = bytes.starts_with("\x89PNG\r\n\x1A\n");
    if (!png && !bytes.starts_with("\xFF\xD8")) return std::nullopt;
    const auto pixels = png ? PngPixelCount(bytes) : JpegPixelCount(bytes);
    if (pixels == 0 || pixels > pixelLimit) return std::nullopt;

    const std::unique_ptr<GdkPixbufLoader, Unref> loader(
        gdk_pixbuf_loader_new_with_type(png ? "png" : "jpeg", nullptr));
    if (!loader) return std::nullopt;
    // A loader that fails a write closes itself.
    if (!gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(bytes.data()), bytes.size(),
                                 nullptr) ||
        !gdk_pixbuf_loader_close(loader.get(), nullptr)) {
        return std::nullopt;
    }
    // The loader keeps ownership of this pixbuf, so it is not wrapped; the oriented one below is a
    // new reference and is.
    GdkPixbuf* decoded = gdk_pixbuf_loader_get_pixbuf(loader.get());
    if (!decoded) return std::nullopt;
    Picture picture = Copy(Pixbuf(gdk_pixbuf_apply_embedded_orientation(decoded)).get());
    if (picture.Empty()) return std::nullopt;
    return picture;
}

std::string Picture::EncodePng() const {
    return Empty() ? std::string() : Encode(View(*this).get(), "png", nullptr, nullptr);
}

std::string Picture::EncodeJpeg(int quality) const {
    if (Empty()) return {};
    // Quality is clamped, so 0 becomes 1 and 150 becomes 100.
    return Encode(View(*this).get(), "jpeg", "quality", std::to_string(std::clamp(quality, 1, 100)).c_str());
}

Picture Picture::Scaled(int width, int height) const {
    if (Empty() || width <= 0 || height <= 0) return {};
    return Copy(Pixbuf(gdk_pixbuf_scale_simple(View(*this).get(), width, height, GDK_INTERP_BILINEAR)).get());
}

Picture Picture::FittedWithin(int longestSide) const {
    const int longest = std::max(Width, Height);
    if (longest <= longestSide) return *this;
    const auto shrink = [&](int side) {
        // 4000 by 3000 within 1000 gives 1000 by 750. The product is 64-bit to avoid overflow, and
        // a side that rounds down to 0 becomes 1.
        return std::max(1, int(std::int64_t(side) * longestSide / longest));
    };
    return Scaled(shrink(Width), shrink(Height));
}

Picture Picture::Cropped(int x, int y, int width, int height) const {
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    // The part outside the picture is cut off: x = -5 with width 20 keeps columns 0 to 14. No
    // overlap gives a size of zero or less, hence an empty picture.
    Picture part(std::min(x + width, Width) - left, std::min(y + height, Height) - top);
    if (part.Empty()) return {};
    for (int row = 0; row < part.Height; ++row) {
        std::memcpy(part.At(0, row), At(left, top + row), std::size_t(part.Width) * 4);
    }
    return part;
}

}  // namespace base
