/*
 * Builds SVG as plain text: each drawing function returns a piece of markup, callers join the
 * pieces, and Document wraps the result. Strings go in as they are, without escaping, so a fill
 * may be a colour, a colour with opacity or url(#id). The Paint overloads of Circle, Ring and
 * Shape format the colour and pass it on.
 */
#include "apps/art/Svg.h"

#include <cmath>
#include <numbers>

namespace art {

// Blends each 8-bit channel by itself. White darkened by 0.25 gives 255 x 0.75 = 191.25, rounded
// to 191, so 0xbfbfbf. The share must lie between 0 and 1, or a channel could spill into its
// neighbours.
Paint Paint::Mixed(Paint other, double share) const {
    unsigned mixed = 0;
    for (const int shift : {0, 8, 16}) {
        const double channel = std::lerp((Rgb >> shift) & 0xff, (other.Rgb >> shift) & 0xff, share);
        mixed |= static_cast<unsigned>(std::lround(channel)) << shift;
    }
    return {mixed};
}

std::string Document(double side, std::string_view body) {
    return fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="{1}" height="{1}" viewBox="{0} {0} {1} {1}">{2}</svg>)",
        -side / 2, side, body);
}

std::string Circle(double x, double y, double radius, std::string_view fill) {
    return fmt::format(R"(<circle cx="{:g}" cy="{:g}" r="{:g}" fill="{}"/>)", x, y, radius, fill);
}

std::string Circle(double x, double y, double radius, Paint fill) {
    return Circle(x, y, radius, fmt::format("{}", fill));
}

std::string Ring(double radius, double width, std::string_view stroke, double opacity) {
    return fmt::format(
        R"(<circle r="{:g}" fill="none" stroke="{}" stroke-width="{:g}" stroke-opacity="{:g}"/>)", radius,
        stroke, width, opacity);
}

std::string Ring(double radius, double width, Paint stroke, double opacity) {
    return Ring(radius, width, fmt::format("{}", stroke), opacity);
}

std::string Shape(std::string_view path, std::string_view fill, double opacity) {
    return fmt::format(R"(<path d="{}" fill="{}" fill-opacity="{:g}"/>)", path, fill, opacity);
}

std::string Shape(std::string_view path, Paint fill, double opacity) {
    return Shape(path, fmt::format("{}", fill), opacity);
}

std::string Stroke(std::string_view path, Paint stroke, double width, double opacity) {
    return fmt::format(R"(<path d="{}" fill="none" stroke="{}" stroke-width="{:g}" stroke-opacity="{:g}" )"
                       R"(stroke-linecap="round" stroke-linejoin="round"/>)",
                       path, stroke, width, opacity);
}

// Corners alternate between the two radii, clockwise from the top, in steps of pi / points.
// StarPath(4, 30, 8) has eight, 45 degrees apart: 0,-30, then 5.657,-5.657 and so on. The cosine
// is negated because y points down.
std::string StarPath(int points, double outer, double inner) {
    std::string path;
    for (int i = 0; i < 2 * points; ++i) {
        const double angle = std::numbers::pi * i / points;
        const double radius = i % 2 == 0 ? outer : inner;
        path += fmt::format("{}{:.3f} {:.3f}", i == 0 ? 'M' : 'L', radius * std::sin(angle),
                            -radius * std::cos(angle));
    }
    return path + "Z";
}

std::string Group(std::string_view transform, std::string_view body) {
    return fmt::format(R"(<g transform="{}">{}</g>)", transform, body);
}

std::string Around(int count, std::string_view body) {
    std::string copies;
    // The first copy isn't turned. 360.0 keeps the fractions: with a count of 7 the step is
    // 51.4286 degrees, not 51.
    for (int i = 0; i < count; ++i) copies += Group(fmt::format("rotate({:g})", 360.0 * i / count), body);
    return copies;
}

std::string BothSides(std::string_view body) {
    return std::string(body) + Group("scale(-1 1)", body);
}

std::string Slope(std::string_view id, Paint top, Paint bottom) {
    // The ends are fractions of the filled shape's own bounding box, so one gradient fits shapes
    // of different sizes. The first stop gives no offset, which means 0.
    return fmt::format(R"(<linearGradient id="{}" x1=".3" y1="0" x2=".7" y2="1"><stop stop-color="{}"/>)"
                       R"(<stop offset="1" stop-color="{}"/></linearGradient>)",
                       id, top, bottom);
}

std::string Dome(std::string_view id, Paint centre, Paint edge) {
    return fmt::format(R"(<radialGradient id="{}" cx=".44" cy=".4" r=".72"><stop stop-color="{}"/>)"
                       R"(<stop offset="1" stop-color="{}"/></radialGradient>)",
                       id, centre, edge);
}

}  // namespace art
