#pragma once

#include "engine/core/Math.h"

/// The screen in canvas units, with its origin at the bottom left. The window scales it and keeps its shape.
namespace engine::Screen {

constexpr float Width = 520;
constexpr float Height = 924;
constexpr Vec2 Size{Width, Height};
/// A window has no notch or rounded corner.
constexpr Rect SafeArea{{0, 0}, Size};

}  // namespace engine::Screen
