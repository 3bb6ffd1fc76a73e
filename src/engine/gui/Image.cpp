/*
 * Draws one interface node either as a sprite or as a rounded box, with the shadow, outline and
 * shine attached to it. `Paint` chooses by `_isPicture`, which `SetSprite` turns on and nothing
 * here turns off. Both branches take their rectangle and fill from small const helpers, so
 * mirroring and the lip are settled before drawing begins. Masks and transforms are state of the
 * shared painter, so the paint methods undo what they change; `PushMask` alone leaves the pop to
 * its caller.
 */
#include "engine/gui/Image.h"

#include "engine/gui/Attributes.h"
#include "engine/gui/DrawContext.h"
#include "engine/gui/Effects.h"

namespace engine {
namespace {

// Far more than half the side of an ordinary control, so the limit on the radius turns it into
// fully round ends.
constexpr float FullRadius = 1e4f;

Rect Moved(Rect rect, Vec2 offset) {
    return {rect.Min + offset, rect.Max + offset};
}

Rect Grown(Rect rect, float margin) {
    return {rect.Min - Vec2{margin, margin}, rect.Max + Vec2{margin, margin}};
}

}  // namespace

void Image::SetSprite(Sprite sprite) {
    _sprite = std::move(sprite);
    _isPicture = true;
}

void Image::SetIcon(std::string_view name) {
    SetSprite(Sprite::Icon(name));
}

void Image::Configure(const Attributes& attributes) {
    Graphic::Configure(attributes);
    if (attributes.Has("icon")) SetIcon(attributes.Text("icon"));
    // Read after the icon, so the sprite wins if both are given. "none" stores an empty sprite,
    // which still counts as a picture: nothing is painted, rather than a plain box.
    if (const std::string name = attributes.Text("sprite"); !name.empty()) {
        SetSprite(name == "none" ? Sprite() : Sprite::Load(name));
    }
    Radius = attributes.Text("radius") == "full" ? FullRadius : attributes.Number("radius");
    Stroke = attributes.Number("stroke");
    if (const auto lip = attributes.Words("lip"); !lip.empty()) {
        Lip = Attributes::ParseNumber(lip.front());
        // With the height alone, the colour stays as it was.
        if (lip.size() > 1) LipColor = attributes.ParseColor(lip.back());
    }
    Scale = attributes.Choice("scaling", {"contain", "cover", "stretch"}, Scale);
    Slice = attributes.Number("slice");
    Tile = attributes.Number("tile");

    enum class Flip { None, X, Y, Both, RightToLeft };
    const Flip flip = attributes.Choice("flip", {"none", "x", "y", "both", "rtl"}, Flip::None);
    FlipX = flip == Flip::X || flip == Flip::Both;
    FlipY = flip == Flip::Y || flip == Flip::Both;
    FlipsWhenMirrored = flip == Flip::RightToLeft;

    Fill = attributes.Choice("fill", {"none", "start", "end", "bottom", "top", "clockwise", "anticlockwise"},
                             Fill);
    SetFillAmount(attributes.Number("amount", 1));
    HueShift = attributes.Number("hue");
    Saturation = attributes.Number("saturation", 1);
    Value = attributes.Number("brightness", 1);
}

// The last value reverses the direction. `End` is reversed in a left-to-right node and not in a
// mirrored one, `Start` the other way round; vertical and radial fills ignore mirroring.
Fill Image::FilledPart() const {
    using Method = engine::FillMethod;
    const bool mirrored = GetNode().MirrorsChildren();
    switch (Fill) {
        case FillMethod::None: break;
        case FillMethod::Start: return {Method::Horizontal, _fillAmount, mirrored};
        case FillMethod::End: return {Method::Horizontal, _fillAmount, !mirrored};
        case FillMethod::Bottom: return {Method::Vertical, _fillAmount, false};
        case FillMethod::Top: return {Method::Vertical, _fillAmount, true};
        case FillMethod::Clockwise: return {Method::Radial, _fillAmount, false};
        case FillMethod::Anticlockwise: return {Method::Radial, _fillAmount, true};
    }
    return {};
}

// The lip takes its height from the bottom, and pressing moves the face down. In a node from 0 to
// 60 with a lip of 6 the face spans 6 to 60, or 2 to 56 when sunk by 4.
Rect Image::FaceRect(float sunk) const {
    Rect face = GetNode().LocalRect();
    face.Min.y += Lip;
    return Moved(face, {0, -sunk});
}

Rect Image::PictureRect() const {
    const Rect rect = GetNode().LocalRect();
    const Vec2 own = _sprite.Size();
    if (Scale != Scaling::Cover || own.x <= 0 || own.y <= 0) return rect;
    // The larger ratio covers both sides. A 50 by 50 sprite in a 200 by 100 node is scaled by 4 to
    // 200 by 200, and so stands out by 50 above and below; the caller has to cut that off.
    const Vec2 half = own * std::max(rect.Width() / own.x, rect.Height() / own.y) / 2;
    return {rect.Center() - half, rect.Center() + half};
}

// Needs a sprite that is not empty, since tiling divides by its width; both callers have checked.
// A tile width of 32 for a sprite 64 wide gives a scale of 0.5. The two horizontal flips cancel
// out when both apply.
SpritePaint Image::PicturePaint() const {
    return {.Part = FilledPart(),
            .Hsv = {HueShift, Saturation, Value},
            .Slice = Slice,
            .Scale = Tile > 0 ? Tile / _sprite.Size().x : 1,
            .Tile = Tile > 0,
            .KeepAspect = Scale == Scaling::Contain && Slice <= 0 && Tile <= 0,
            .FlipX = FlipX != (FlipsWhenMirrored && GetNode().MirrorsChildren()),
            .FlipY = FlipY};
}

void Image::PushMask(Painter& painter) const {
    if (_sprite && Radius <= 0) {
        painter.PushMask(_sprite, PictureRect(), PicturePaint());
    } else {
        painter.PushMask(FaceRect(0), Radius);
    }
}

void Image::Paint(const DrawContext& context) {
    if (Alpha() <= 0 || (_isPicture && !_sprite) || (Fill != FillMethod::None && _fillAmount <= 0)) return;
    _isPicture ? PaintPicture(context) : PaintShape(context);
    if (context.Parts.OwnShine) PaintShine(context);
}

void Image::PaintShape(const DrawContext& context) const {
    Rect face = FaceRect(context.Sunk);
    BoxPaint box{.Colors = context.Shade(GetColor()), .Radius = Radius, .Part = FilledPart()};
    if (box.Part.Method == engine::FillMethod::Horizontal && Radius > 0) {
        // A bar keeps both its ends round.
        const float shortest = std::min({2 * Radius, face.Height(), face.Width()});
        // Shortens the box instead of cutting it, down to the width of its two round ends. With
        // radius 10, a face 100 wide and 30 high and an amount of 0.25, the bar is Lerp(20, 100,
        // 0.25) = 40 wide and 60 is hidden. The fill is then cleared, or it would be applied a
        // second time.
        const float hidden = face.Width() - Lerp(shortest, face.Width(), _fillAmount);
        box.Part.Reverse ? face.Min.x += hidden : face.Max.x -= hidden;
        box.Part = {};
    }

    // Shadow, lip and outline fade with the image but do not take on its colour.
    const Color faded = context.Tint * Color::White().WithAlpha(Alpha());
    if (const Shadow* shadow = context.Parts.OwnShadow) {
        box.ShadowColor = shadow->Tint * faded;
        box.ShadowOffset = shadow->Offset;
        box.ShadowBlur = shadow->Softness;
    }
    if (Lip > 0) {
        BoxPaint lip = box;
        lip.Colors = LipColor * faded;
        // Undoes the sinking, so the lip stays at the bottom of the node while the face moves
        // towards it. It carries the shadow for both, and the face then drops its own so as not to
        // shade the lip.
        context.Brush.DrawBox(Moved(face, {0, context.Sunk - Lip}), lip);
        box.ShadowColor = Color::Clear();
    }
    if (Stroke > 0) {
        box.BorderWidth = Stroke;
        // The colours move to the border and leave the middle clear. A stroke takes precedence
        // over an `Outline`, as both need the same border.
        box.BorderColors = std::exchange(box.Colors, Color::Clear());
    } else if (const Outline* outline = context.Parts.OwnOutline) {
        box.BorderWidth = outline->Width;
        box.BorderColors = outline->Tint * faded;
    }
    context.Brush.DrawBox(face, box);
}

void Image::PaintPicture(const DrawContext& context) const {
    Painter& painter = context.Brush;
    const Rect frame = GetNode().LocalRect();
    const Rect rect = PictureRect();
    const Color faded = context.Tint * Color::White().WithAlpha(Alpha());
    const Outline* outline = context.Parts.OwnOutline;
    SpritePaint paint = PicturePaint();

    if (const Shadow* shadow = context.Parts.OwnShadow) {
        if (Radius > 0) {
            painter.DrawBox(frame, {.Colors = Color::Clear(),
                                    .Radius = Radius,
                                    .ShadowColor = shadow->Tint * faded,
                                    .ShadowOffset = shadow->Offset,
                                    .ShadowBlur = shadow->Softness});
        } else {
            // Without a radius the shadow is the sprite itself in a flat tint, so it follows the
            // picture's shape.
            paint.Colors = shadow->Tint * faded;
            painter.DrawSprite(_sprite, Moved(rect, shadow->Offset), paint);
        }
    }
    if (outline && Radius <= 0) {
        const Rect around = Grown(rect, outline->Width);
        // The enlarged picture serves as a stencil for a flat colour. This has to precede the
        // picture, which then covers all but the margin. The paint is made anew because `paint`
        // may hold the shadow's colours by now.
        painter.PushMask(_sprite, around, PicturePaint());
        painter.DrawRect(around, outline->Tint * faded);
        painter.PopMask();
    }

    paint.Colors = context.Shade(GetColor());
    // Only rounded corners or a covering picture that overhangs the node need the mask. Push and
    // pop must depend on the same condition to stay balanced.
    const bool cut = Radius > 0 || rect != frame;
    if (cut) painter.PushMask(frame, Radius);
    painter.DrawSprite(_sprite, rect, paint);
    if (cut) painter.PopMask();

    if (outline && Radius > 0) {
        painter.DrawBox(frame, {.Colors = Color::Clear(),
                                .Radius = Radius,
                                .BorderWidth = outline->Width,
                                .BorderColors = outline->Tint * faded});
    }
}

void Image::PaintShine(const DrawContext& context) const {
    constexpr float Slant = 0.4f;
    const Shine& shine = *context.Parts.OwnShine;
    if (shine.Location <= 0 || shine.Location >= 1) return;
    Painter& painter = context.Brush;
    const Rect rect = GetNode().LocalRect();
    const Vec2 half = Vec2{rect.Width() * shine.Width, rect.Height()} / 2;
    // Half the width of the band including its slant, so that it starts and ends just outside the
    // node. For 200 by 100 and a width of 0.2 that is 20 + 50 * 0.4 = 40.
    const float reach = half.x + half.y * Slant;
    const Vec2 centre{Lerp(rect.Min.x - reach, rect.Max.x + reach, shine.Location), rect.Center().y};
    const Color bright = Color::White().WithAlpha(shine.Brightness * Alpha());

    const Matrix upright = painter.Transform();
    PushMask(painter);
    // Shifts x by 0.4 for each unit of y, which makes the band lean. The two halves below brighten
    // towards its middle and fade out again.
    painter.SetTransform(upright * Matrix{{1, 0}, {Slant, 1}, centre});
    painter.DrawRect({-half, {0, half.y}}, Gradient::Horizontal(bright.WithAlpha(0), bright));
    painter.DrawRect({{0, -half.y}, half}, Gradient::Horizontal(bright, bright.WithAlpha(0)));
    painter.SetTransform(upright);
    painter.PopMask();
}

}  // namespace engine
