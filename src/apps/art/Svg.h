#pragma once

#include <fmt/format.h>

#include <map>
#include <string>
#include <string_view>

namespace art {

/// A colour as 0xRRGGBB, which formats as "#rrggbb".
struct Paint {
    unsigned Rgb = 0;

    Paint Mixed(Paint other, double share) const;
    Paint Lighter(double share) const { return Mixed({0xffffff}, share); }
    Paint Darker(double share) const { return Mixed({0x000000}, share); }
};

/// SVG documents by the name that `Sprite::Load` gives.
using Pictures = std::map<std::string, std::string>;

/// A square picture that shows `side` units about the origin, with y down.
std::string Document(double side, std::string_view body);

std::string Circle(double x, double y, double radius, std::string_view fill);
std::string Circle(double x, double y, double radius, Paint fill);
/// About the origin.
std::string Ring(double radius, double width, std::string_view stroke, double opacity = 1);
std::string Ring(double radius, double width, Paint stroke, double opacity = 1);
std::string Shape(std::string_view path, std::string_view fill, double opacity = 1);
std::string Shape(std::string_view path, Paint fill, double opacity = 1);
std::string Stroke(std::string_view path, Paint stroke, double width, double opacity = 1);
std::string StarPath(int points, double outer, double inner);

std::string Group(std::string_view transform, std::string_view body);
/// `count` copies, evenly turned about the origin.
std::string Around(int count, std::string_view body);
/// The body and its mirror image.
std::string BothSides(std::string_view body);

/// Gradients, for a fill of "url(#id)". Light comes from the upper left.
std::string Slope(std::string_view id, Paint top, Paint bottom);
std::string Dome(std::string_view id, Paint centre, Paint edge);

Pictures Avatars();
Pictures Boards();
Pictures Discs();
Pictures Frames();

/// One of the first set's pucks, of radius 50; `colour` is 0 for white, 1 for black and 2 for red.
std::string DefaultPuck(int colour);

}  // namespace art

template <>
struct fmt::formatter<art::Paint> : fmt::formatter<std::string_view> {
    auto format(art::Paint paint, fmt::format_context& context) const {
        return fmt::format_to(context.out(), "#{:06x}", paint.Rgb);
    }
};
