#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Paint.h"
#include "engine/render/Sprite.h"

namespace engine {

class RasterCache;
class Surface;
class TextBlock;
class TextLayout;
class Texture;
enum class Blend;
enum class TextPass;

/// Draws one frame. Rectangles and points go through the current transform; y is up.
class Painter {
public:
    /// Starts a frame of that many pixels, filled with the ground's darkest colour.
    Painter(Surface& surface, RasterCache& rasters, Vec2 pixels);

    /// From the units of the following calls to screen units (on the board, to world units): usually a node's
    /// `LocalToWorld`.
    void SetTransform(const Matrix& transform);
    const Matrix& Transform() const { return _transform; }
    /// Multiplies the alpha of the following calls.
    void SetOpacity(float opacity) { _opacity = opacity; }
    float Opacity() const { return _opacity; }

    void DrawSprite(const Sprite& sprite, Rect rect, const SpritePaint& paint = {});
    void DrawBox(Rect rect, const BoxPaint& paint);
    void DrawRect(Rect rect, const Gradient& colors) { DrawBox(rect, {.Colors = colors}); }
    /// `topLeft` is that corner of the text's `Size`.
    void DrawText(const TextLayout& text, Vec2 topLeft, const TextPaint& paint = {});
    /// A smooth line with round ends; width and colour run from the first point to the last.
    void DrawLine(std::span<const Vec2> points, float startWidth, float endWidth, Color start, Color end);
    /// Blurs what has been drawn under the rectangle so far, by about `radius` screen units.
    void BlurBeneath(Rect rect, float radius);

    /// Limits drawing to the upright box around the rectangle, inside any earlier clip. Cheap.
    void PushClip(Rect rect);
    void PopClip();
    /// Whether any of the rectangle lies inside the screen and the clip.
    bool IsVisible(Rect rect) const;

    /// Until `PopMask`, drawing shows only where the picture, or the rounded rectangle, is opaque.
    void PushMask(const Sprite& sprite, Rect rect, const SpritePaint& paint = {});
    void PushMask(Rect rect, Radii radius);
    void PopMask();

    /// For the renderer: from world units to screen units, or nothing for the interface.
    void SetView(const std::optional<Matrix>& view);
    /// Where drawing goes: the frame, unless a mask is open.
    Texture& Target() const { return *_targets.back(); }

private:
    struct Mask {
        std::function<void()> DrawShape;
        Matrix Transform;
    };

    /// Whether the transform keeps edges along the pixel grid, on which the interface then lies.
    bool Snaps() const;
    /// The nearest point that lies between pixels.
    Vec2 Snapped(Vec2 point) const;
    /// The whole pixels that show the rectangle, inside the clip.
    Rect PixelArea(Rect rect) const;

    void AddOutline(Rect rect, const Radii& radius, float outset, int steps, float alpha);
    void AddSoftBox(Rect rect, const Radii& radius, float blur);
    void AddBorder(Rect rect, const Radii& radius, float width);
    void AddStroke(Vec2 from, Vec2 to, Vec2 widths, Color start, Color end);
    void AddSmoothQuad(Rect rect);
    void AddSlices(Rect rect, Vec2 rim, Vec2 uvRim);
    void AddTiles(Rect rect, Vec2 tile);
    void DrawTextPass(const TextBlock& text, TextPass pass, float outline, Vec2 topLeft,
                      const Gradient& colors);
    /// Draws the mesh, which is in local units, and empties it.
    void Submit(const Texture* texture);

    void BeginMask(Rect rect, std::function<void()> drawShape);
    void BeginTarget();
    /// Stretches all of one texture over another, inside an area of the second.
    void Copy(const Texture* from, Texture& to, Rect area, Blend blend, Color tint = Color::White());

    Surface& _surface;
    RasterCache& _rasters;
    Matrix _screenToPixels;
    Matrix _viewToPixels;
    Matrix _transform;
    Matrix _toPixels;
    Vec2 _pixelsPerUnit;
    float _opacity = 1;
    bool _onBoard = false;
    std::vector<Texture*> _targets;
    std::vector<Rect> _clips;
    std::vector<Mask> _masks;
    Mesh _mesh;
};

}  // namespace engine
