/*
 * Builds and inverts affine maps and reads hexadecimal colours. A matrix holds the images of the
 * axes as its columns, and the other operations rest on that: `Rotated` borrows a matrix without
 * an offset, and `Inverse` and `Bounds` work straight on the columns. Failure is a value here, not
 * an exception: a bad colour gives nothing, a collapsed map a zero one.
 */
#include "engine/core/Math.h"

#include <array>
#include <charconv>

namespace engine {

Vec2 Vec2::Rotated(float degrees) const {
    return Matrix::From({}, degrees, {1, 1}).Direction(*this);
}

std::optional<Color> Color::FromHex(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;
    const std::size_t width = text.size() > 4 ? 2 : 1;
    // Alpha stays 1 when the text has only 3 or 6 digits.
    std::array<float, 4> channels{1, 1, 1, 1};
    for (std::size_t i = 0; i * width < text.size(); ++i) {
        const char* first = text.data() + i * width;
        unsigned value = 0;
        // Parsing stops at the first character that is not a digit, so a pair such as "1g" ends
        // early and is refused.
        if (std::from_chars(first, first + width, value, 16).ptr != first + width) return std::nullopt;
        // One digit spans 0 to 15 and two span 0 to 255, so "f" and "ff" both give 1.
        channels[i] = static_cast<float>(value) / (width == 2 ? 255.0f : 15.0f);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

Matrix Matrix::From(Vec2 position, float degrees, Vec2 scale) {
    if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
    const float cosine = std::cos(degrees * DegreesToRadians);
    const float sine = std::sin(degrees * DegreesToRadians);
    return {Vec2{cosine, sine} * scale.x, Vec2{-sine, cosine} * scale.y, position};
}

Matrix Matrix::Inverse() const {
    const float determinant = Cross(X, Y);
    if (std::abs(determinant) < 1e-12f) return {{}, {}, {}};
    Matrix inverse{Vec2{Y.y, -X.y} / determinant, Vec2{-Y.x, X.x} / determinant, {}};
    // Solved so that the old origin maps to zero; `Direction` needs only the two axes set above.
    inverse.Origin = -inverse.Direction(Origin);
    return inverse;
}

Rect Matrix::Bounds(Rect rect) const {
    const Vec2 centre = *this * rect.Center();
    const Vec2 half = rect.Size() * 0.5f;
    // Absolute values pick the farthest corner on each axis. A 2 by 2 square turned by 45 degrees
    // has a half size of (1, 1) and reaches about 0.707 + 0.707 = 1.414 each way.
    const Vec2 reach{std::abs(X.x * half.x) + std::abs(Y.x * half.y),
                     std::abs(X.y * half.x) + std::abs(Y.y * half.y)};
    return {centre - reach, centre + reach};
}

}  // namespace engine
