/*
 * Turns drawing calls into triangles in pixels for the surface. Local units pass through the
 * transform, the view and the screen mapping, whose product is applied on submission together with
 * the opacity. Clips, targets and masks are stacks whose last entry is in force, so pushes and
 * pops must nest. A mask collects its contents in a target of their own, and its shape is drawn
 * only when it is popped.
 */
#include "engine/render/Painter.h"

#include "engine/core/Screen.h"
#include "engine/render/Surface.h"

namespace engine {
namespace {

constexpr Color Night{0.039f, 0.063f, 0.188f, 1};
constexpr int MostBlurSteps = 5;

}  // namespace

// Screen units count upwards and pixels downwards, so the mapping negates y and adds the full
// height: the screen's bottom lands on the last pixel edge, and its top on 0.
Painter::Painter(Surface& surface, RasterCache& rasters, Vec2 pixels)
    : _surface(surface),
      _rasters(rasters),
      _screenToPixels{{pixels.x / Screen::Width, 0}, {0, -pixels.y / Screen::Height}, {0, pixels.y}},
      _targets{&surface.Target(0, pixels)},
      _clips{{{0, 0}, pixels}} {
    SetView(std::nullopt);
    Copy(nullptr, Target(), _clips.back(), Blend::Replace, Night);
}

void Painter::SetView(const std::optional<Matrix>& view) {
    _onBoard = view.has_value();
    _viewToPixels = _screenToPixels * view.value_or(Matrix{});
    // The combined matrix still holds the former view, so the transform is set anew.
    SetTransform({});
}

void Painter::SetTransform(const Matrix& transform) {
    _transform = transform;
    _toPixels = _viewToPixels * transform;
    _pixelsPerUnit = {_toPixels.X.Length(), _toPixels.Y.Length()};
}

bool Painter::Snaps() const {
    return !_onBoard && std::abs(_toPixels.X.y) < 1e-4f && std::abs(_toPixels.Y.x) < 1e-4f;
}

Vec2 Painter::Snapped(Vec2 point) const {
    const Vec2 pixel = _toPixels * point;
    // Centred things often land on exactly half a pixel; the bias keeps them from flickering between two.
    const auto error = [](float value) { return std::floor(value + 0.51f) - value; };
    // The error is in pixels and is divided back into local units: at 2 pixels a unit, 10.5 moves
    // to 11 by adding 0.25. This needs a transform that keeps the axes apart, as Snaps checks.
    return point + Vec2{error(pixel.x) / _toPixels.X.x, error(pixel.y) / _toPixels.Y.y};
}

Rect Painter::PixelArea(Rect rect) const {
    const Rect bounds = _toPixels.Bounds(rect);
    const Rect whole{{std::round(bounds.Min.x), std::round(bounds.Min.y)},
                     {std::round(bounds.Max.x), std::round(bounds.Max.y)}};
    return whole.Intersection(_clips.back());
}

bool Painter::IsVisible(Rect rect) const {
    return !_toPixels.Bounds(rect).Intersection(_clips.back()).IsEmpty();
}

void Painter::PushClip(Rect rect) {
    _clips.push_back(PixelArea(rect));
}

void Painter::PopClip() {
    // The first clip covers the frame and has to stay, since drawing reads the last one without
    // checking.
    if (_clips.size() > 1) _clips.pop_back();
}

void Painter::Submit(const Texture* texture) {
    for (auto& [position, uv, tint] : _mesh.Vertices) {
        position = _toPixels * position;
        // Blend::Over expects colours multiplied by alpha: red 1 at alpha 0.5 and opacity 0.5 is
        // sent as 0.25.
        const float alpha = Clamp01(tint.a * _opacity);
        tint = {tint.r * alpha, tint.g * alpha, tint.b * alpha, alpha};
    }
    if (!_mesh.Indices.empty()) _surface.Draw(Target(), _clips.back(), _mesh, texture, Blend::Over);
    _mesh.Clear();
}

// Borrows the shared mesh, which must be empty at this point. Positions are already the target's
// pixels, and the tint must already be multiplied by its alpha.
void Painter::Copy(const Texture* from, Texture& to, Rect area, Blend blend, Color tint) {
    if (area.IsEmpty()) return;
    _mesh.AddCorners({{0, 0}, to.Size}, {{0, 0}, {1, 1}}, tint);
    _mesh.CloseFan(4);
    _surface.Draw(to, area, _mesh, from, blend);
    _mesh.Clear();
}

void Painter::PushMask(const Sprite& sprite, Rect rect, const SpritePaint& paint) {
    // Captured by value, because the shape is drawn in PopMask, when the caller's arguments may be
    // gone.
    BeginMask(rect, [=, this] { DrawSprite(sprite, rect, paint); });
}

void Painter::PushMask(Rect rect, Radii radius) {
    BeginMask(rect, [=, this] { DrawBox(rect, {.Radius = radius}); });
}

void Painter::BeginMask(Rect rect, std::function<void()> drawShape) {
    _masks.push_back({std::move(drawShape), _transform});
    PushClip(rect);
    BeginTarget();
}

void Painter::BeginTarget() {
    // Numbering by depth keeps nested targets apart, and blurs use negative numbers, so the two
    // cannot collide.
    _targets.push_back(&_surface.Target(static_cast<int>(_targets.size()), Target().Size));
    Copy(nullptr, Target(), _clips.back(), Blend::Replace, Color::Clear());
}

void Painter::PopMask() {
    if (_masks.empty()) return;
    const Matrix transform = _transform;
    // The contents took on the opacity as they were drawn; a shape drawn with it too would apply
    // it twice.
    const float opacity = std::exchange(_opacity, 1);
    BeginTarget();
    SetTransform(_masks.back().Transform);
    _masks.back().DrawShape();
    _masks.pop_back();
    SetTransform(transform);
    _opacity = opacity;

    // The shape goes onto the contents, and those onto what was there before.
    for (const Blend blend : {Blend::Mask, Blend::Over}) {
        const Texture& finished = Target();
        _targets.pop_back();
        Copy(&finished, Target(), _clips.back(), blend);
    }
    // Last, because both copies are still limited by the mask's clip.
    PopClip();
}

// Halves the picture a few times and doubles it again; the filtering does the blurring.
void Painter::BlurBeneath(Rect rect, float radius) {
    const float pixels = radius * _screenToPixels.X.x;
    const Rect area = PixelArea(rect);
    if (pixels < 1 || area.IsEmpty() || _opacity <= 0) return;

    std::vector<Texture*> sizes{&Target()};
    // Each halving doubles the blur's reach, hence the logarithm: 8 pixels take 3 steps. One pixel
    // would take none, but the final copy needs at least one smaller picture.
    const int steps = std::clamp(RoundToInt(std::log2(pixels)), 1, MostBlurSteps);
    const auto copyWhole = [this](const Texture* from, Texture& to) {
        Copy(from, to, {{0, 0}, to.Size}, Blend::Replace);
    };
    for (int step = 1; step <= steps; ++step) {
        const Texture* larger = sizes.back();
        sizes.push_back(
            &_surface.Target(-step, {std::ceil(larger->Size.x / 2), std::ceil(larger->Size.y / 2)}));
        copyWhole(larger, *sizes.back());
    }
    // Overwrites the smaller pictures on the way up and stops before the target itself: with 3
    // steps, 3 goes to 2 and 2 to 1.
    for (int step = steps; step > 1; --step) copyWhole(sizes[step], *sizes[step - 1]);
    // Only this area of the target changes, and an opacity below 1 lets the sharp picture show
    // through.
    Copy(sizes[1], Target(), area, Blend::Over, Color::White() * _opacity);
}

}  // namespace engine
