/*
 * Draws each theme's board twice, bare and with the pucks laid out on it. Boards joins the layers
 * from the bottom up: the frame, the surface set into it, the markings and, for the preview, the
 * formation. What repeats on all four sides is drawn once and turned about the origin by Around.
 */
#include <cmath>
#include <numbers>
#include <random>

#include "apps/art/Svg.h"

// Drawn in tenths of a board unit: the board is 300 wide and the walls' faces lie at 135.
namespace art {
namespace {

struct Theme {
    const char* Name;
    Paint Surface, Frame, Trim, Lines, Accent;
    /// Of the star in the centre circle.
    int Points;
    /// One of the ornaments along the frame, about the origin.
    const char* Inlay;
};

constexpr const char* Leaf = "M-6 0Q0-5 6 0Q0 5-6 0";
constexpr const char* Wave = "M-7 1Q-3.5-5 0 0T7-1Q3.5 6 0 2T-7 1";
constexpr const char* Diamond = "M-5 0L0-3L5 0L0 3Z";
constexpr const char* Dune = "M-5 2.5L0-3L5 2.5Z";
constexpr const char* Spark = "M-4 0L-1-1L0-4L1-1L4 0L1 1L0 4L-1 1Z";
constexpr const char* Crown = "M-5 3V-2L-2.5 0L0-3.5L2.5 0L5-2V3Z";

constexpr Theme Themes[] = {
    {"offline", {0xeecb8e}, {0x6e3a1c}, {0xc98a3c}, {0x4a2810}, {0xc5372f}, 12, ""},
    {"0", {0xe9d79c}, {0x27683c}, {0xa4d884}, {0x33481e}, {0x36964f}, 8, Leaf},
    {"1", {0xeed4a4}, {0x1d4f96}, {0x9fd2ff}, {0x1d3557}, {0x2b78d8}, 4, Wave},
    {"2", {0xe6c7ae}, {0x532a8e}, {0xf0b95c}, {0x43215f}, {0x8b4be0}, 6, Diamond},
    {"3", {0xf0c177}, {0xa85816}, {0xffdb8e}, {0x6a3008}, {0x15948f}, 16, Dune},
    {"4", {0xecbf9f}, {0x85182a}, {0xf7b98a}, {0x5c1420}, {0xbc1d3c}, 10, Diamond},
    {"5", {0xbfdcec}, {0x3f7fa6}, {0xf0fbff}, {0x24506e}, {0x2aa5d6}, 6, Spark},
    {"6", {0x7f8cc4}, {0x191a40}, {0xc9cff5}, {0x191d4a}, {0xffd75e}, 5, Spark},
    {"7", {0xf3d68c}, {0xb9820f}, {0xfff0b0}, {0x62400a}, {0x8f1d4d}, 24, Crown},
};

std::string Square(double half, double corner, std::string_view look) {
    return fmt::format(R"(<rect x="{0:g}" y="{0:g}" width="{1:g}" height="{1:g}" rx="{2:g}" {3}/>)", -half,
                       2 * half, corner, look);
}

// The stroke straddles the outline, so half its width lies outside: 149.4 with a width of 1.2 ends
// at the picture's edge, 150.
std::string Edge(double half, double corner, Paint paint, double width, double opacity) {
    return Square(half, corner,
                  fmt::format(R"(fill="none" stroke="{}" stroke-width="{:g}" stroke-opacity="{:g}")", paint,
                              width, opacity));
}

std::string Grain(const Theme& theme) {
    // Seeded by the surface's colour, so a theme gets the same grain at each run.
    std::minstd_rand generator(theme.Surface.Rgb);
    const auto between = [&](double low, double high) {
        return std::lerp(low, high, 1.0 * generator() / std::minstd_rand::max());
    };
    std::string lines;
    for (double x = -133; x < 133; x += between(1, 4.5)) {
        // One statement for each draw: among the arguments of a single call the order of the draws
        // would be up to the compiler, and so would the picture.
        const double bend = between(-2.5, 2.5);
        const double width = between(0.3, 2.2);
        const double opacity = between(0.03, 0.11);
        const Paint tone = generator() % 3 == 0 ? Paint{0xffffff} : theme.Surface.Darker(0.35);
        // An S-curve from the top wall to the bottom one that ends at the x it began with. It
        // strays less than a third of bend to either side, which keeps the grain inside the side
        // walls.
        lines += Stroke(fmt::format("M{:.1f}-135c{:.1f} 90 {:.1f} 180 0 270", x, bend, -bend), tone, width,
                        opacity);
    }
    return lines;
}

std::string Frame(const Theme& theme) {
    std::string inlays;
    // Thirteen inlays to a side, from x = -108 to 108 in steps of 18. An empty Inlay ends the loop
    // before its first step.
    for (int x = -108; x <= 108 && *theme.Inlay; x += 18)
        inlays +=
            Group(fmt::format("translate({} -141.5) scale(.8)", x), Shape(theme.Inlay, theme.Trim, 0.75));
    return Slope("frame", theme.Frame.Lighter(0.12), theme.Frame.Darker(0.35)) +
           Square(150, 20, R"--(fill="url(#frame)")--") +
           Edge(149.4, 19.5, theme.Frame.Darker(0.55), 1.2, 1) + Edge(147, 17.5, theme.Trim, 1, 0.75) +
           Around(4, inlays);
}

std::string Surface(const Theme& theme) {
    std::string shade;
    // Each stroke's outer edge lies on the wall at 135, so they overlap there: the outermost 2
    // units get all three, and the innermost stretch, down to 127, only the widest. The shadow
    // thus fades inwards.
    for (const double width : {2.0, 4.5, 8.0})
        shade += Edge(135 - width / 2, 5, theme.Frame.Darker(0.5), width, 0.07);
    // The closing edge is opaque and covers 134.9 to 136.5, which hides the grain's rounded ends
    // where they poke out past 135.
    return Dome("surface", theme.Surface.Lighter(0.22), theme.Surface.Darker(0.08)) +
           Square(135, 6, R"--(fill="url(#surface)")--") + Grain(theme) + shade +
           Edge(135.7, 6.5, theme.Frame.Darker(0.6), 1.6, 1);
}

std::string Markings(const Theme& theme) {
    // Open rings, because a filled spot of a puck's size passes for the queen.
    const std::string eye =
        Ring(7, 0.9, theme.Lines) + Ring(4.6, 1.3, theme.Accent) + Circle(0, 0, 1.8, theme.Accent);
    const std::string spot = Group("translate(93.5 105)", eye);
    // The spot's centre at y = 105 is midway between the lines at 98 and 112, and its outer ring
    // of radius 7 touches both.
    const std::string baseLine = Stroke("M-93.5 98H93.5", theme.Lines, 0.9) +
                                 Stroke("M-93.5 112H93.5", theme.Lines, 1.5) + BothSides(spot);
    const std::string arrow =
        Group("rotate(45)",
              Stroke("M0 72V128M-3 122L0 128L3 122M-11.5 87A14 14 0 1 1 11.5 87", theme.Lines, 0.8, 0.85));
    // At 123 with a radius of 12, the pocket reaches 135 and so touches both walls of its corner.
    const std::string pocket =
        Group("translate(123 123)", Circle(0, 0, 12, "url(#pocket)") + Ring(12.2, 1.1, theme.Trim));
    const std::string centre = Shape(StarPath(theme.Points, 42, 25), theme.Accent, 0.24) +
                               Ring(49, 1.2, theme.Lines) + Ring(45.5, 0.8, theme.Accent) +
                               Ring(15, 0.6, theme.Lines, 0.6) + eye;
    // The gradient stays outside Around, which would repeat its id four times.
    return Dome("pocket", {0x030202}, theme.Frame.Darker(0.72)) + Around(4, baseLine + arrow + pocket) +
           centre;
}

std::string Formation() {
    const auto puck = [](double x, double y, int colour) {
        return Group(fmt::format("translate({:.2f} {:.2f}) scale(.154)", x, y),
                     Circle(4, 9, 52, "#00000040") + DefaultPuck(colour));
    };
    // A puck's radius of 50 comes to 7.7 at this scale, so neighbours stand 15.8 - 15.4 = 0.4
    // apart.
    constexpr double pitch = 15.8;
    // The inner ring is this pair, at 0 and 60 degrees, three times over, so the sides alternate.
    // The outer ring has a white puck at each of six corners and a black one between each two.
    // With the queen that makes 9 + 9 + 1.
    const std::string pair = puck(pitch, 0, 0) + Group("rotate(60)", puck(pitch, 0, 1));
    const std::string outer = puck(2 * pitch, 0, 0) + puck(0, std::numbers::sqrt3 * pitch, 1);
    return Around(3, pair) + Around(6, outer) + puck(0, 0, 2);
}

}  // namespace

Pictures Boards() {
    Pictures pictures;
    for (const Theme& theme : Themes) {
        const std::string board = Frame(theme) + Surface(theme) + Markings(theme);
        pictures[fmt::format("boards/{}", theme.Name)] = Document(300, board);
        pictures[fmt::format("boards/{}-preview", theme.Name)] = Document(300, board + Formation());
    }
    return pictures;
}

}  // namespace art
