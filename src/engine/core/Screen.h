#pragma once

#include "engine/core/Math.h"

/// The screen in canvas units, with its origin at the bottom left. The window scales it and keeps its shape.
namespace engine::Screen {

constexpr float Width = 520;
constexpr float Height = 924;
constexpr Vec2 Size{Width, Height};
/// Height over width of the screen that this stands for, 9:16, which the whole units above round.
constexpr float Shape = 16.0f / 9.0f;
/// A window has no notch or rounded corner.
constexpr Rect SafeArea{{0, 0}, Size};
/// Of the bars beside or above and below the screen, where the window's shape is not the screen's.
constexpr Color BarColor{4 / 255.0f, 7 / 255.0f, 22 / 255.0f, 1};

/// The whole pixels, counted from the top left, that show the screen in an area of that many pixels: as large
/// as fits, keeping its shape, and centred.
Rect Fit(Vec2 pixels);

}  // namespace engine::Screen
