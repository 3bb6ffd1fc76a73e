#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "base/Picture.h"
#include "engine/core/Math.h"

namespace engine {

class SpriteSource;

/// A cheap handle on a picture. An empty one draws nothing.
class Sprite {
public:
    Sprite() = default;

    /// Our art by its path under `assets/art/` or the generated art, without ".svg" or ".png"; "icon:NAME"
    /// and "flag:CODE" stand for `Icon` and `Flag`. An unknown name logs an error, once, and gives an empty
    /// sprite.
    static Sprite Load(std::string_view name);
    static bool Exists(std::string_view name);
    /// A white Material Design icon, such as "arrow_back".
    static Sprite Icon(std::string_view name);
    /// By two-letter country code, in either case. Empty, without an error, for an unknown code.
    static Sprite Flag(std::string_view countryCode);
    static Sprite FromPicture(const base::Picture& picture);
    /// Four bytes a pixel (red, green, blue, straight alpha), top row first.
    static Sprite FromPixels(int width, int height, std::span<const std::uint8_t> rgba);
    /// From the contents of a PNG or JPEG file. Empty, with a warning, if they are not one.
    static Sprite Decode(std::string_view fileContents);

    explicit operator bool() const { return _source != nullptr; }
    bool operator==(const Sprite&) const = default;

    /// As given to `Load`; empty for a picture made from pixels.
    const std::string& Name() const;
    /// The picture's own size: its pixels, or the units of its drawing.
    Vec2 Size() const;
    /// Its pixels, shrunk until neither side is longer than that. Empty for an empty sprite.
    base::Picture ToPicture(int longestSide) const;
    const SpriteSource* Source() const { return _source.get(); }

private:
    explicit Sprite(std::shared_ptr<const SpriteSource> source) : _source(std::move(source)) {}

    std::shared_ptr<const SpriteSource> _source;
};

}  // namespace engine
