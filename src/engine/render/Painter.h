#pragma once

#include <span>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Paint.h"
#include "engine/render/Sprite.h"

namespace engine {

class RasterCache;
class Surface;
class TextLayout;

/// Draws one frame. Rectangles and points go through the current transform; y is up.
class Painter {
public:
    Painter(Surface& surface, RasterCache& rasters);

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

    /// For the renderer: from world units to screen units.
    void SetView(const Matrix& view);

private:
    struct Mask {
        Sprite Picture;
        SpritePaint Paint;
        Radii Radius;
        Rect Area;
        Matrix Transform;
    };

    Vec2 PixelsPerUnit() const;
    bool IsUpright() const;
    Rect Snapped(Rect rect) const;
    void BeginMask(Mask mask);
    void Submit(const class Texture* texture);

    Surface& _surface;
    RasterCache& _rasters;
    Matrix _transform;
    Matrix _viewToPixels;
    Matrix _toPixels;
    float _opacity = 1;
    bool _onBoard = false;
    std::vector<Rect> _clips;
    std::vector<Mask> _masks;
    Mesh _mesh;
};

}  // namespace engine
