/*
 * Implements the things a sprite can be drawn from: SVG files, decoded pictures and icon-font
 * glyphs. `Rasterize` makes a bitmap and scales cairo so that a source's `Draw`, which works in
 * units of its own `Size`, fills it. SVG files are handled lazily in two steps, a cheap skim of
 * the text and a full parse, each run once. Drawing may happen on another thread while `Size` is
 * being asked for, which is why the SVG and picture sources carry once-flags or locks.
 */
#include "engine/render/SpriteSource.h"

#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include <mutex>

#include "base/Files.h"
#include "base/Format.h"
#include "engine/core/Log.h"
#include "engine/text/Fonts.h"

namespace engine {
namespace {

/// A number that the document's root element gives, or 0.
float RootAttribute(std::string_view svg, std::string_view name) {
    // Without a root element the position is capped at the end, so `root` becomes empty instead of
    // `substr` throwing.
    std::string_view root = svg.substr(std::min(svg.find("<svg"), svg.size()));
    root = root.substr(0, root.find('>'));
    // The leading space keeps `width` from matching inside `stroke-width`. Attributes written
    // another way, such as in single quotes, are not found and count as 0, which makes `Size` fall
    // back on the full parse.
    const std::string opening = fmt::format(" {}=\"", name);
    const std::size_t at = root.find(opening);
    if (at == root.npos) return 0;
    root.remove_prefix(at + opening.size());
    return static_cast<float>(base::ParseDouble(root.substr(0, root.find('"'))).value_or(0));
}

class SvgSource final : public SpriteSource {
public:
    explicit SvgSource(std::filesystem::path file) : _file(std::move(file)) {}

    // Prefers the size stated in the text and parses the document only if either side is missing.
    // `_size` is written only inside the once-call, so reading it afterwards needs no lock.
    Vec2 Size() const override {
        if (const Vec2 stated = Skim().StatedSize; stated.x > 0 && stated.y > 0) return stated;
        std::call_once(_wasRead, [this] { Read(); });
        return _size;
    }
    bool ShouldDefer(Vec2 pixels, bool frameIsLate) const override {
        // Cheapest test first: on a late frame the file is not even opened. 600 by 600 still
        // counts as quick, 800 by 500 does not.
        return frameIsLate || Skim().IsIntricate || pixels.x * pixels.y > MostQuickPixels;
    }

private:
    /// Boards are larger than this, and so are the flags that bear a coat of arms.
    static constexpr std::size_t MostQuickBytes = 16 << 10;
    static constexpr float MostQuickPixels = 600 * 600;

    /// What a look at the text tells. Parsing it costs far more, and is left to the thread that draws.
    struct Outline {
        Vec2 StatedSize;
        bool IsIntricate = false;
    };

    // An unreadable file yields empty text, hence no stated size and nothing intricate. The error
    // is then reported by `Read`.
    const Outline& Skim() const {
        std::call_once(_wasSkimmed, [this] {
            const std::string text = base::ReadFile(_file).value_or("");
            _outline = {{RootAttribute(text, "width"), RootAttribute(text, "height")},
                        text.size() > MostQuickBytes || text.find("<filter") != text.npos};
        });
        return _outline;
    }

    void Draw(cairo_t* cairo) const override {
        std::call_once(_wasRead, [this] { Read(); });
        // Renders share one document handle, so they take turns. The parse is done before the lock
        // is taken, and `Size` below never needs `_drawing`.
        const std::lock_guard alone(_drawing);
        const RsvgRectangle viewport{0, 0, Size().x, Size().y};
        if (_document) rsvg_handle_render_document(_document.get(), cairo, &viewport, nullptr);
    }

    // Runs inside the once-call on `_wasRead`, so it must not call `Size` or `Draw`, which could
    // wait on that same flag for ever. After a failure `_document` stays null and is not tried
    // again, so the error is logged once.
    void Read() const {
        Fonts::Install();
        GError* error = nullptr;
        _document.reset(rsvg_handle_new_from_file(_file.c_str(), &error));
        if (!_document) {
            Log::Error(fmt::format("Cannot read the picture {}: {}", _file.string(), error->message));
            g_error_free(error);
            return;
        }
        double width = 0;
        double height = 0;
        // Fails when the width and height cannot be turned into pixels, for example percentages.
        // The view box then serves as the size, and a document without one keeps the default.
        if (!rsvg_handle_get_intrinsic_size_in_pixels(_document.get(), &width, &height)) {
            gboolean hasViewBox = false;
            RsvgRectangle viewBox{};
            rsvg_handle_get_intrinsic_dimensions(_document.get(), nullptr, nullptr, nullptr, nullptr,
                                                 &hasViewBox, &viewBox);
            width = viewBox.width;
            height = viewBox.height;
        }
        if (width > 0 && height > 0) _size = {float(width), float(height)};
    }

    std::filesystem::path _file;
    // Mutable because const methods fill these in on first use; the once-flags order the writes
    // before the reads.
    mutable Outline _outline;
    mutable std::once_flag _wasSkimmed;
    mutable GObjectPointer<RsvgHandle> _document;
    // Kept when the document gives no usable size or cannot be read, so that `Rasterize` does not
    // divide by zero.
    mutable Vec2 _size{100, 100};
    mutable std::once_flag _wasRead;
    mutable std::mutex _drawing;
};

class PictureSource final : public SpriteSource {
public:
    explicit PictureSource(const base::Picture& picture) : _bitmap(picture) {}

    Vec2 Size() const override { return {float(_bitmap.Width), float(_bitmap.Height)}; }
    /// Scaling a photograph takes milliseconds.
    bool ShouldDefer(Vec2 pixels, bool frameIsLate) const override {
        // Counts area, not sides: 300 by 200 is 60000 pixels and quick, 300 by 300 is 90000 and
        // deferred.
        return frameIsLate || pixels.x * pixels.y > MostQuickPixels;
    }

private:
    static constexpr float MostQuickPixels = 256 * 256;

    void Draw(cairo_t* cairo) const override {
        const std::lock_guard alone(_drawing);
        _bitmap.Draw([cairo](cairo_t* own) {
            // The bitmap's own context is used only to reach its surface, which becomes the source
            // for painting on the target.
            cairo_set_source_surface(cairo, cairo_get_target(own), 0, 0);
            // Without padding, a scaled picture's border would be filtered together with the
            // transparency outside it.
            cairo_pattern_set_extend(cairo_get_source(cairo), CAIRO_EXTEND_PAD);
            cairo_paint(cairo);
        });
    }

    mutable Bitmap _bitmap;
    mutable std::mutex _drawing;
};

/// The font makes each icon a ligature of its name.
class IconSource final : public SpriteSource {
public:
    explicit IconSource(std::string_view name) : _layout(Fonts::NewIconLayout(Side)) {
        pango_layout_set_text(_layout.get(), name.data(), static_cast<int>(name.size()));
    }

    // A known name collapses into one glyph in a single run, whereas an unknown one stays several
    // letters. A single character is a single glyph in any case, so it proves nothing and is
    // refused.
    bool Exists() const {
        const GSList* runs = pango_layout_get_line_readonly(_layout.get(), 0)->runs;
        return runs && !runs->next && pango_layout_get_character_count(_layout.get()) > 1 &&
               static_cast<const PangoGlyphItem*>(runs->data)->glyphs->num_glyphs == 1;
    }
    Vec2 Size() const override { return {Side, Side}; }

private:
    static constexpr float Side = 24;

    // The path is laid with its baseline on the bottom edge of the square and filled white. Icons
    // keep the base class's `ShouldDefer`, which answers false; that matters because nothing here
    // locks the layout.
    void Draw(cairo_t* cairo) const override {
        cairo_move_to(cairo, 0, Side);
        pango_cairo_layout_line_path(cairo, pango_layout_get_line_readonly(_layout.get(), 0));
        cairo_set_source_rgb(cairo, 1, 1, 1);
        cairo_fill(cairo);
    }

    GObjectPointer<PangoLayout> _layout;
};

}  // namespace

std::shared_ptr<SpriteSource> SpriteSource::FromSvg(std::filesystem::path file) {
    return std::make_shared<SvgSource>(std::move(file));
}

std::shared_ptr<SpriteSource> SpriteSource::FromPicture(const base::Picture& picture) {
    return std::make_shared<PictureSource>(picture);
}

std::shared_ptr<SpriteSource> SpriteSource::FromIcon(std::string_view name) {
    // Pango needs valid UTF-8, so the bytes are checked before a layout sees them.
    if (name.empty() || !g_utf8_validate_len(name.data(), name.size(), nullptr)) return nullptr;
    auto icon = std::make_shared<IconSource>(name);
    return icon->Exists() ? icon : nullptr;
}

Bitmap SpriteSource::Rasterize(Vec2 pixels) const {
    Bitmap bitmap(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    bitmap.Draw([&](cairo_t* cairo) {
        // Maps the source's units onto the bitmap: an icon of 24 units drawn at 48 pixels is
        // scaled by 2. The sides scale separately, so another aspect ratio stretches the picture.
        cairo_scale(cairo, double(pixels.x) / Size().x, double(pixels.y) / Size().y);
        Draw(cairo);
    });
    return bitmap;
}

}  // namespace engine
