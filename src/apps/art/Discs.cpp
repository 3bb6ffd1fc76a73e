/*
 * Draws the strikers and the sets of pucks as turned discs. Disc lays the body from the outside in
 * and puts a ready-made pattern on top; Draw makes that pattern from a Motif and an ink. Strikers
 * have separate colours for rim and face, pucks one for both. The order of the tables gives the
 * pictures their numbers.
 */
#include <array>

#include "apps/art/Svg.h"

namespace art {
namespace {

enum class Motif { Rings, Star, Petals, Spokes, Dots, Swirl, Gem, Sun, Quarters };

// Fits within a radius of 30.
std::string Draw(Motif motif, Paint ink) {
    switch (motif) {
        case Motif::Rings: return Ring(24, 4, ink, 0.85) + Circle(0, 0, 12, ink);
        case Motif::Star: return Shape(StarPath(5, 29, 12.5), ink);
        case Motif::Petals:
            return Around(6, Shape("M0-7C-11-15-7-25 0-30C7-25 11-15 0-7", ink)) + Circle(0, 0, 4.5, ink);
        case Motif::Spokes:
            return Shape(StarPath(4, 30, 8), ink) + Group("rotate(45)", Shape(StarPath(4, 21, 7), ink, 0.65));
        case Motif::Dots: return Around(8, Circle(0, -22, 5, ink)) + Circle(0, 0, 9, ink);
        case Motif::Swirl:
            return Around(7, Shape("M0 0C-3-14 5-26 18-23C8-19 7-8 0 0", ink)) + Circle(0, 0, 5, ink);
        // With equal radii the star is a regular hexagon. With an inner radius of exactly half the
        // outer one, its points flatten into a straight-sided triangle.
        case Motif::Gem: return Shape(StarPath(3, 27, 27), ink, 0.5) + Shape(StarPath(3, 27, 13.5), ink);
        case Motif::Sun: return Around(12, Shape("M-4-17L0-30L4-17Z", ink)) + Circle(0, 0, 13, ink);
        case Motif::Quarters: return Around(2, Shape("M0 0V-26A26 26 0 0 1 26 0Z", ink)) + Ring(26, 3, ink);
    }
    return {};
}

// A turned disc: a rounded rim, a groove, and a dished face.
std::string Disc(Paint rim, Paint face, std::string_view pattern) {
    // Made of both colours, so that different discs can share a document, as the three kinds of
    // puck do in a board's preview. The first striker's rim gets re4eefc-2a72e8. Equal discs
    // repeat an id, but with an equal gradient.
    const auto id = [&](char part) { return fmt::format("{}{:x}-{:x}", part, rim.Rgb, face.Rgb); };
    const auto url = [&](char part) { return fmt::format("url(#{})", id(part)); };
    // The rim is lighter towards its middle, so it bulges. The face is darker at the top and
    // lighter at the bottom, against the light from the upper left, and so looks hollow.
    return Dome(id('r'), rim.Lighter(0.35), rim.Darker(0.1)) +
           Slope(id('f'), face.Darker(0.06), face.Lighter(0.16)) + Circle(0, 0, 49.5, rim.Darker(0.42)) +
           Circle(0, 0, 47, url('r')) + Ring(42, 2, rim.Lighter(0.55), 0.5) + Circle(0, 0, 35, url('f')) +
           Ring(35, 2.4, rim.Darker(0.4), 0.7) + std::string(pattern);
}

struct StrikerLook {
    Paint Rim, Face, Ink;
    Motif Pattern;
};

constexpr StrikerLook Strikers[] = {
    {{0xe4eefc}, {0x2a72e8}, {0xeaf4ff}, Motif::Rings},
    {{0xd8323f}, {0xfff1e2}, {0xd8323f}, Motif::Star},
    {{0x17a873}, {0x0b5a42}, {0xaaffd9}, Motif::Petals},
    {{0x8b50f0}, {0x34187a}, {0xf0dcff}, Motif::Swirl},
    {{0xff8a1f}, {0x7a2408}, {0xffd95c}, Motif::Sun},
    {{0x2b3148}, {0x11141f}, {0x45f0ff}, Motif::Spokes},
    {{0xff7db5}, {0xfff0f6}, {0xe03a86}, Motif::Dots},
    {{0x9fe6f5}, {0x1b8fb5}, {0xffffff}, Motif::Gem},
    {{0xb6e02c}, {0x1f2612}, {0xe4ff7a}, Motif::Quarters},
    {{0xb5bdcc}, {0x1a2762}, {0xffd75e}, Motif::Star},
    {{0xffc531}, {0xe0940a}, {0xfff6c8}, Motif::Sun},
};

struct PuckSet {
    // Indexed by colour: 0 is white, 1 black and 2 red, so Puck takes only 0 to 2.
    std::array<Paint, 3> Bodies;
    std::array<Paint, 3> Inks;
    Motif Pattern;
};

// In every set one side stays light, the other dark and the queen red, so the rules can be read at a glance.
constexpr PuckSet PuckSets[] = {
    {{{{0xf7efd8}, {0x343a48}, {0xe8322e}}}, {{{0xcdbd94}, {0x636c80}, {0xff9a8a}}}, Motif::Rings},
    {{{{0xfffaf0}, {0x1c2d66}, {0xdc2438}}}, {{{0x4a7fe0}, {0xffd75e}, {0xffe9a8}}}, Motif::Star},
    {{{{0xeefbe8}, {0x14452f}, {0xe5344c}}}, {{{0x37a86a}, {0x86e6b0}, {0xffd6dc}}}, Motif::Petals},
    {{{{0xf4ecff}, {0x38196b}, {0xe62a5a}}}, {{{0x9660ec}, {0xcfaeff}, {0xffe0ea}}}, Motif::Swirl},
    {{{{0xffefc4}, {0x45260f}, {0xe0381c}}}, {{{0xe88a12}, {0xf5ae4a}, {0xffdf6b}}}, Motif::Sun},
    {{{{0xe9faff}, {0x0e3c4e}, {0xf03545}}}, {{{0x2eb0d6}, {0x7fe4ff}, {0xffffff}}}, Motif::Gem},
    {{{{0xffeef4}, {0x3f1730}, {0xdc1f3c}}}, {{{0xf0649f}, {0xff8fc0}, {0xfff0f0}}}, Motif::Dots},
    {{{{0xffffff}, {0x17181d}, {0xc4142a}}}, {{{0xdca21c}, {0xf2c040}, {0xffd75e}}}, Motif::Spokes},
};

std::string Puck(const PuckSet& set, int colour) {
    return Disc(set.Bodies[colour], set.Bodies[colour], Draw(set.Pattern, set.Inks[colour]));
}

}  // namespace

std::string DefaultPuck(int colour) {
    // The boards' previews use this set too, so a change to the first row shows there as well.
    return Puck(PuckSets[0], colour);
}

Pictures Discs() {
    Pictures pictures;
    for (int i = 0; const auto& [rim, face, ink, pattern] : Strikers) {
        // The first striker stays plain. The others get twelve studs in the colour of the face, on
        // the rim's ring of radius 42.
        const std::string studs = i == 0 ? "" : Around(12, Circle(0, -42, 2, face));
        pictures[fmt::format("strikers/{}", i++)] =
            Document(100, Disc(rim, face, studs + Draw(pattern, ink)));
    }
    for (int i = 0; const PuckSet& set : PuckSets) {
        // The names must keep the order of PuckSet::Bodies, since colour counts along with them.
        // The set's number moves on only after all three.
        for (int colour = 0; const char* name : {"white", "black", "red"}) {
            pictures[fmt::format("pucks/{}-{}", i, name)] = Document(100, Puck(set, colour++));
        }
        ++i;
    }
    return pictures;
}

}  // namespace art
