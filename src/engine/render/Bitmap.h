#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/Picture.h"
#include "engine/render/Paint.h"

using cairo_t = struct _cairo;

namespace engine {

/// Pixels as 0xAARRGGBB with premultiplied alpha, so that filtering leaves no dark fringe. Top row first.
struct Bitmap {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;

    Bitmap() = default;
    /// Transparent.
    Bitmap(int width, int height) : Width(width), Height(height), Pixels(std::size_t(width) * height) {}
    explicit Bitmap(const base::Picture& picture);

    base::Picture ToPicture() const;
    /// Lends the pixels to Cairo.
    void Draw(const std::function<void(cairo_t*)>& draw);
    void Shift(const HsvShift& shift);
};

}  // namespace engine
