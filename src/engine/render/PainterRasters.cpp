// Pictures and text: quads that show a texture of the raster cache.
#include "engine/render/Painter.h"
#include "engine/render/SpriteSource.h"
#include "engine/text/TextBlock.h"
#include "engine/text/TextLayout.h"

namespace engine {
namespace {

// A raster at the limit on both sides costs 4096 * 4096 * 4 bytes, 64 MiB, which is half of the
// raster cache's default budget.
constexpr float LongestRasterSide = 4096;
/// A text's resolution is its pixels for this many units.
constexpr float TextUnits = 1000;
// `Min` is the bottom left corner and has v = 1, because y grows upward here while the rows of a
// texture run downward.
constexpr Rect WholeTexture{{0, 1}, {1, 0}};

Vec2 Divided(Vec2 a, Vec2 b) {
    return {a.x / b.x, a.y / b.y};
}

// Each side is limited by itself: 8000 by 1000 pixels become 4096 by 1000, and the quad stretches
// the picture back to its shape.
Vec2 Limited(Vec2 pixels) {
    return {std::min(pixels.x, LongestRasterSide), std::min(pixels.y, LongestRasterSide)};
}

// A shape of 200 by 100 in a rect of 100 by 100 gets the factor min(0.5, 1), so the result is 100
// by 50 about the same centre.
Rect Fitted(Vec2 shape, Rect rect) {
    const Vec2 half = shape * (std::min(rect.Width() / shape.x, rect.Height() / shape.y) / 2);
    return {rect.Center() - half, rect.Center() + half};
}

}  // namespace

// The quads are gathered in `_mesh`, then flipped, shaded and cut, and submitted with the raster's
// texture. The flips go over every vertex in the mesh, so it must hold nothing else when this
// starts.
void Painter::DrawSprite(const Sprite& sprite, Rect rect, const SpritePaint& paint) {
    if (!sprite || _opacity <= 0 || paint.Colors.IsClear() || rect.IsEmpty() || !IsVisible(rect)) return;
    if (paint.KeepAspect) rect = Fitted(sprite.Size(), rect);

    const bool inPieces = (paint.Tile || paint.Slice > 0) && paint.Scale > 0;
    // In pieces, the raster is for one whole picture at `Scale`, so resizing the rect asks for no
    // new one. Otherwise the picture fills the rect and its raster follows the rect's size.
    const Vec2 units = inPieces ? sprite.Size() * paint.Scale : rect.Size();
    const Vec2 usual = Limited(units * Vec2{_viewToPixels.X.Length(), _viewToPixels.Y.Length()});
    // With `ShareRaster`, the node's own scale does not count, so copies of many scales ask for
    // the same raster.
    const Vec2 wanted = paint.ShareRaster ? usual : Limited(units * _pixelsPerUnit);
    const RasterCache::Key key{sprite.Source()->Id, {paint.Hsv.Hue, paint.Hsv.Saturation, paint.Hsv.Value}};
    // The sprite and the shift are captured by value, since `GetSoon` may run this on another
    // thread after the call has returned.
    const auto rasterize = [sprite, shift = paint.Hsv](Vec2 pixels) {
        Bitmap bitmap = sprite.Source()->Rasterize(pixels);
        bitmap.Shift(shift);
        return bitmap;
    };
    // The cache may choose to make either resolution, so the larger sides decide whether the work
    // is deferred.
    const Vec2 largest{std::max(wanted.x, usual.x), std::max(wanted.y, usual.y)};
    const auto* ready = sprite.Source()->ShouldDefer(largest, _rasters.IsLate())
                            ? _rasters.GetSoon(key, wanted, usual, rasterize)
                            : &_rasters.Get(key, wanted, usual, rasterize);
    // Only `GetSoon` can give nothing; the sprite is then left out of this frame.
    if (!ready) return;
    const RasterCache::Raster& raster = *ready;

    // Laid texel on pixel, a raster is as sharp as it can be.
    const bool sharp = Snaps() && raster.Matches(units * _pixelsPerUnit);
    // The raster has whole pixels, so the size follows it: 33.4 wanted pixels at 2 per unit give a
    // raster of 33 and a width of 16.5 units, not 16.7.
    const Vec2 drawn = sharp ? Divided(raster.Resolution, _pixelsPerUnit) : units;
    if (sharp) rect = {Snapped(rect.Min), inPieces ? Snapped(rect.Max) : Snapped(rect.Min) + drawn};

    if (inPieces && paint.Tile) {
        AddTiles(rect, drawn);
    } else if (inPieces) {
        // `Slice` is measured in the sprite's own size: 10 of a width of 100 is 0.1 of the
        // texture, and 5 units if the picture is drawn 50 wide.
        const Vec2 uvRim = Divided({paint.Slice, paint.Slice}, sprite.Size());
        AddSlices(rect, drawn * uvRim, uvRim);
    } else if (Snaps()) {
        _mesh.AddQuad(rect, WholeTexture);
    } else {
        AddSmoothQuad(rect);
    }
    // Positions are mirrored within the rect, so x = 12 in a rect from 10 to 30 becomes 28. This
    // comes before shading and cutting, so that the gradient and `Part` are not mirrored too.
    for (Vertex& vertex : _mesh.Vertices) {
        if (paint.FlipX) vertex.Position.x = rect.Min.x + rect.Max.x - vertex.Position.x;
        if (paint.FlipY) vertex.Position.y = rect.Min.y + rect.Max.y - vertex.Position.y;
    }
    _mesh.Shade(rect, paint.Colors);
    _mesh.Cut(rect, paint.Part);
    Submit(raster.Pixels.get());
}

// The full quad ends half a pixel inside the rect, and a ring of no alpha lies half a pixel
// outside, so a turned or moving edge fades over one pixel. The minimum keeps quads narrower than
// a pixel from turning inside out.
void Painter::AddSmoothQuad(Rect rect) {
    const Vec2 halfPixel{std::min(0.5f / _pixelsPerUnit.x, rect.Width() / 2),
                         std::min(0.5f / _pixelsPerUnit.y, rect.Height() / 2)};
    // On a quad 100 pixels wide this is 0.005, so the inner u runs from 0.005 to 0.995. The sign
    // of y is turned because v falls as y grows.
    const Vec2 uv = Divided(halfPixel, rect.Size()) * Vec2{1, -1};
    _mesh.AddQuad({rect.Min + halfPixel, rect.Max - halfPixel},
                  {WholeTexture.Min + uv, WholeTexture.Max - uv});
    _mesh.AddCorners({rect.Min - halfPixel, rect.Max + halfPixel}, WholeTexture, Color::White().WithAlpha(0));
    _mesh.CloseBand(4);
}

void Painter::AddSlices(Rect rect, Vec2 rim, Vec2 uvRim) {
    // Both axes shrink by one factor, so corners keep their shape: a rim of 10 in a rect 12 wide
    // is scaled by 0.6 to 6, and the middle column has no width.
    rim *= std::min({1.0f, rect.Width() / (2 * rim.x), rect.Height() / (2 * rim.y)});
    const Vec2 points[] = {rect.Min, rect.Min + rim, rect.Max - rim, rect.Max};
    const Vec2 uvs[] = {{0, 1}, {uvRim.x, 1 - uvRim.y}, {1 - uvRim.x, uvRim.y}, {1, 0}};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            _mesh.AddQuad({{points[x].x, points[y].y}, {points[x + 1].x, points[y + 1].y}},
                          {{uvs[x].x, uvs[y].y}, {uvs[x + 1].x, uvs[y + 1].y}});
        }
    }
}

void Painter::AddTiles(Rect rect, Vec2 tile) {
    // A tile of no size would keep the loops below from ever reaching the end of the rect.
    tile = {std::max(tile.x, 1.0f), std::max(tile.y, 1.0f)};
    for (int row = 0; row * tile.y < rect.Height(); ++row) {
        for (int column = 0; column * tile.x < rect.Width(); ++column) {
            const Rect part =
                rect.Intersection({{rect.Min.x + column * tile.x, rect.Max.y - (row + 1) * tile.y},
                                   {rect.Min.x + (column + 1) * tile.x, rect.Max.y - row * tile.y}});
            // Tiles start at the top left and the last ones are trimmed: in a rect 100 wide, tiles
            // of 40 leave 20 for the third, which shows u from 0 to 0.5.
            const Vec2 shown = Divided(part.Size(), tile);
            _mesh.AddQuad(part, {{0, shown.y}, {shown.x, 0}});
        }
    }
}

void Painter::DrawText(const TextLayout& text, Vec2 topLeft, const TextPaint& paint) {
    const TextBlock* block = text.Block();
    if (!block || _opacity <= 0 || paint.Colors.IsClear()) return;
    // Passes that do not take the gradient fade with the alpha at its middle.
    const float alpha = paint.Colors.At({0.5f, 0.5f}).a;
    const auto faded = [alpha](Color color) { return color.WithAlpha(color.a * alpha); };

    if (paint.ShadowColor.a > 0) {
        DrawTextPass(*block, TextPass::Silhouette, paint.OutlineWidth, topLeft + paint.ShadowOffset,
                     faded(paint.ShadowColor));
    }
    if (paint.OutlineWidth > 0) {
        DrawTextPass(*block, TextPass::Silhouette, paint.OutlineWidth, topLeft, faded(paint.OutlineColor));
    }
    DrawTextPass(*block, TextPass::Tinted, 0, topLeft, paint.Colors);
    // White leaves the colours of these glyphs as they are and passes on only the alpha.
    DrawTextPass(*block, TextPass::Colored, 0, topLeft, faded(Color::White()));
}

void Painter::DrawTextPass(const TextBlock& text, TextPass pass, float outline, Vec2 topLeft,
                           const Gradient& colors) {
    if (!text.Has(pass)) return;
    const Rect ink = text.InkBounds(outline);
    if (!IsVisible({topLeft + ink.Min, topLeft + ink.Max})) return;

    // An ink 2000 units wide allows (4096 - 8) / 2000 = 2.044 pixels a unit. Ink of no size gives
    // infinity, which limits nothing.
    const float largest = (LongestRasterSide - 8) / std::max(ink.Width(), ink.Height());
    // The cache rounds resolutions to whole numbers, so the factor keeps the scale to a
    // thousandth: 2.5 pixels a unit are asked for as 2500.
    const auto resolution = [largest](Vec2 scale) {
        return Vec2{std::min(scale.x, largest), std::min(scale.y, largest)} * TextUnits;
    };
    const auto& raster =
        _rasters.Get({text.Id, {float(pass), outline}}, resolution(_pixelsPerUnit),
                     resolution({_viewToPixels.X.Length(), _viewToPixels.Y.Length()}),
                     [&](Vec2 made) { return text.Rasterize(pass, outline, made / TextUnits); });

    // The scale that the raster was made for, which may differ from the wanted one. Its bounds
    // must be computed with the same scale, or the quad would not fit the texture.
    Vec2 scale = raster.Resolution / TextUnits;
    const Rect pixels = text.RasterBounds(outline, scale);
    if (Snaps() && raster.Matches(_pixelsPerUnit * TextUnits)) {
        topLeft = Snapped(topLeft);
        scale = _pixelsPerUnit;
    }
    _mesh.AddQuad({topLeft + Divided(pixels.Min, scale), topLeft + Divided(pixels.Max, scale)}, WholeTexture);
    _mesh.Shade({topLeft + ink.Min, topLeft + ink.Max}, colors);
    Submit(raster.Pixels.get());
}

}  // namespace engine
