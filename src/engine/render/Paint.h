#pragma once

#include "engine/core/Math.h"

// The ways in which a `Painter` can draw. Lengths are in the units of the painter's transform.
namespace engine {

/// One colour for each corner of a rectangle. A plain colour converts to it.
struct Gradient {
    Color TopLeft;
    Color TopRight;
    Color BottomLeft;
    Color BottomRight;

    constexpr Gradient(Color all = {}) : Gradient(all, all, all, all) {}
    constexpr Gradient(Color topLeft, Color topRight, Color bottomLeft, Color bottomRight)
        : TopLeft(topLeft), TopRight(topRight), BottomLeft(bottomLeft), BottomRight(bottomRight) {}
    static constexpr Gradient Vertical(Color top, Color bottom) { return {top, top, bottom, bottom}; }
    static constexpr Gradient Horizontal(Color left, Color right) { return {left, right, left, right}; }

    /// `fraction` is (0, 0) at the bottom left and (1, 1) at the top right.
    constexpr Color At(Vec2 fraction) const {
        return Lerp(Lerp(BottomLeft, BottomRight, fraction.x), Lerp(TopLeft, TopRight, fraction.x),
                    fraction.y);
    }
    constexpr bool IsClear() const {
        return TopLeft.a <= 0 && TopRight.a <= 0 && BottomLeft.a <= 0 && BottomRight.a <= 0;
    }
    constexpr bool operator==(const Gradient&) const = default;
    friend constexpr Gradient operator*(const Gradient& g, Color tint) {
        return {g.TopLeft * tint, g.TopRight * tint, g.BottomLeft * tint, g.BottomRight * tint};
    }
};

enum class FillMethod { None, Horizontal, Vertical, Radial };

/// Shows only a part of a rectangle: from the left, from the bottom, or clockwise about its centre.
struct Fill {
    FillMethod Method = FillMethod::None;
    float Amount = 1;
    /// From the right, from the top, or anticlockwise.
    bool Reverse = false;
    /// Where a radial fill begins; 90 is the top.
    float StartDegrees = 90;
};

/// Recolours a picture. Each distinct value is rasterised separately.
struct HsvShift {
    /// Added, in turns of the colour wheel.
    float Hue = 0;
    /// Factors; a saturation of 0 gives grey.
    float Saturation = 1;
    float Value = 1;

    bool operator==(const HsvShift&) const = default;
};

struct SpritePaint {
    Gradient Colors;
    Fill Part;
    HsvShift Hsv;
    /// Above 0, a rim of this width in the picture's own units keeps its size while the middle stretches.
    float Slice = 0;
    /// Drawn units for each of the picture's own, when sliced or tiled.
    float Scale = 1;
    /// Repeats the picture from the top left corner.
    bool Tile = false;
    /// Fits the picture inside the rectangle, centred.
    bool KeepAspect = false;
    bool FlipX = false;
    bool FlipY = false;
    /// Never rasterises for the transform's scale: for many copies of different sizes.
    bool ShareRaster = false;
};

/// Corner radii; each is limited to half the shorter side. One number converts to four.
struct Radii {
    float TopLeft;
    float TopRight;
    float BottomRight;
    float BottomLeft;

    constexpr Radii(float all = 0) : Radii(all, all, all, all) {}
    constexpr Radii(float topLeft, float topRight, float bottomRight, float bottomLeft)
        : TopLeft(topLeft), TopRight(topRight), BottomRight(bottomRight), BottomLeft(bottomLeft) {}
};

/// A rounded rectangle, or a circle or ring when the radius is large.
struct BoxPaint {
    Gradient Colors;
    Radii Radius;
    /// The border lies inside the rectangle, over the fill.
    float BorderWidth = 0;
    Gradient BorderColors;
    Color ShadowColor = Color::Clear();
    Vec2 ShadowOffset;
    /// How far the shadow fades to each side of its edge; 0 gives a hard one, such as a button's lip.
    float ShadowBlur = 0;
    Fill Part;
};

struct TextPaint {
    /// Runs over the whole text, but for parts inside `<color>` and emoji, which take only its alpha.
    Gradient Colors;
    float OutlineWidth = 0;
    Color OutlineColor = Color::Black();
    Color ShadowColor = Color::Clear();
    Vec2 ShadowOffset;
};

}  // namespace engine
