#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>

namespace engine {

constexpr float DegreesToRadians = std::numbers::pi_v<float> / 180;
constexpr float RadiansToDegrees = 180 / std::numbers::pi_v<float>;

/// A point or direction; y is up.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr float SqrLength() const { return x * x + y * y; }
    float Length() const { return std::sqrt(SqrLength()); }
    /// The unit vector, or zero when the length is 0.00001 or less.
    Vec2 Normalized() const {
        const float length = Length();
        return length > 1e-5f ? Vec2{x / length, y / length} : Vec2{};
    }
    /// Turned anticlockwise.
    Vec2 Rotated(float degrees) const;

    friend constexpr bool operator==(Vec2, Vec2) = default;
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
    friend constexpr Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vec2 operator*(float s, Vec2 a) { return a * s; }
    friend constexpr Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
    constexpr Vec2& operator+=(Vec2 b) { return *this = *this + b; }
    constexpr Vec2& operator-=(Vec2 b) { return *this = *this - b; }
    constexpr Vec2& operator*=(float s) { return *this = *this * s; }
};

constexpr float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
constexpr float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
inline float Distance(Vec2 a, Vec2 b) {
    return (a - b).Length();
}

/// Red, green, blue and straight (not premultiplied) alpha, each from 0 to 1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    /// Reads 3, 4, 6 or 8 hexadecimal digits after an optional "#".
    static std::optional<Color> FromHex(std::string_view text);
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    friend constexpr bool operator==(Color, Color) = default;
    friend constexpr Color operator+(Color p, Color q) {
        return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a};
    }
    friend constexpr Color operator-(Color p, Color q) {
        return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a};
    }
    friend constexpr Color operator*(Color p, Color q) {
        return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a};
    }
    friend constexpr Color operator*(Color p, float s) { return {p.r * s, p.g * s, p.b * s, p.a * s}; }
};

/// An axis-aligned rectangle from its bottom left to its top right corner.
struct Rect {
    Vec2 Min;
    Vec2 Max;

    constexpr Vec2 Size() const { return Max - Min; }
    constexpr float Width() const { return Max.x - Min.x; }
    constexpr float Height() const { return Max.y - Min.y; }
    constexpr Vec2 Center() const { return (Min + Max) * 0.5f; }
    constexpr bool IsEmpty() const { return Max.x <= Min.x || Max.y <= Min.y; }
    constexpr bool Contains(Vec2 p) const {
        return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y;
    }
    constexpr Rect Intersection(Rect other) const {
        return {{std::max(Min.x, other.Min.x), std::max(Min.y, other.Min.y)},
                {std::min(Max.x, other.Max.x), std::min(Max.y, other.Max.y)}};
    }
    friend constexpr bool operator==(Rect, Rect) = default;
};

/// An affine map: the images of the two axes and of the origin.
struct Matrix {
    Vec2 X{1, 0};
    Vec2 Y{0, 1};
    Vec2 Origin;

    /// Scales, then turns, then moves.
    static Matrix From(Vec2 position, float degrees, Vec2 scale);
    constexpr Vec2 Direction(Vec2 v) const { return X * v.x + Y * v.y; }
    constexpr Vec2 operator*(Vec2 point) const { return Direction(point) + Origin; }
    constexpr Matrix operator*(const Matrix& m) const {
        return {Direction(m.X), Direction(m.Y), *this * m.Origin};
    }
    /// A collapsed map has no inverse; it gets one that sends everything to the origin.
    Matrix Inverse() const;
    /// The smallest rectangle around the mapped one.
    Rect Bounds(Rect rect) const;
};

constexpr float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

template <class T>
constexpr T LerpUnclamped(T from, T to, float t) {
    return from + (to - from) * t;
}
template <class T>
constexpr T Lerp(T from, T to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}
/// The shortest turn from one angle to another, in degrees from -180 to 180.
inline float DeltaAngle(float from, float to) {
    return std::remainder(to - from, 360.0f);
}
/// Halves round to the even neighbour.
inline int RoundToInt(float value) {
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace engine
