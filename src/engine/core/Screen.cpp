#include "engine/core/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine::Screen {

Rect Fit(Vec2 pixels) {
    const float scale = std::min(pixels.x / Width, pixels.y / Height);
    Vec2 size{std::round(Width * scale), std::round(Height * scale)};
    // An area of the right shape but for rounding gets no bar.
    if (pixels.x - size.x <= 1) size.x = pixels.x;
    if (pixels.y - size.y <= 1) size.y = pixels.y;
    const Vec2 corner{std::floor((pixels.x - size.x) / 2), std::floor((pixels.y - size.y) / 2)};
    return {corner, corner + size};
}

}  // namespace engine::Screen
