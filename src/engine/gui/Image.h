#pragma once

#include <string_view>

#include "engine/gui/Graphic.h"
#include "engine/gui/Insets.h"
#include "engine/render/Paint.h"
#include "engine/render/Sprite.h"

namespace engine {

/// A picture, an icon or, with neither, a rounded rectangle.
class Image : public Graphic {
public:
    /// The side from which `FillAmount` shows the image. `Start` and `End` mirror; the radial fills start at
    /// the top.
    enum class FillMethod { None, Start, End, Bottom, Top, Clockwise, Anticlockwise };

    const Sprite& GetSprite() const { return _sprite; }
    /// An image that has had a picture draws nothing when given an empty one.
    void SetSprite(Sprite sprite);
    /// A Material icon by name, such as "settings".
    void SetIcon(std::string_view name);

    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }
    FillMethod Fill = FillMethod::None;

    // For a picture.
    enum class Scaling { Contain, Cover, Stretch };
    Scaling Scale = Scaling::Contain;
    /// Above 0: that border of the picture, in its own units, keeps its size while the middle stretches.
    float Slice = 0;
    /// Above 0: the picture repeats at that width.
    float Tile = 0;
    bool FlipX = false;
    bool FlipY = false;
    /// Flips in right-to-left reading, as an arrow should.
    bool FlipsWhenMirrored = false;
    /// In turns of the colour wheel, and as factors.
    float HueShift = 0;
    float Saturation = 1;
    float Value = 1;

    // For a shape. The radius, at most half the shorter side, also rounds a picture.
    float Radius = 0;
    /// Above 0: only a ring of that width is drawn.
    float Stroke = 0;
    /// The height of the darker edge under a button's face, inside the rectangle.
    float Lip = 0;
    Color LipColor{0, 0, 0, 0.4f};

    void Configure(const Attributes& attributes) override;
    void Paint(const DrawContext& context) override;

    /// Until the painter's `PopMask`, drawing shows only on this image.
    void PushMask(Painter& painter) const;

private:
    Rect FaceRect(float sunk) const;
    Rect PictureRect() const;
    SpritePaint PicturePaint() const;
    engine::Fill FilledPart() const;
    void PaintShape(const DrawContext& context) const;
    void PaintPicture(const DrawContext& context) const;
    void PaintShine(const DrawContext& context) const;

    Sprite _sprite;
    float _fillAmount = 1;
    bool _isPicture = false;
};

}  // namespace engine
