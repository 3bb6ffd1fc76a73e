/*
 * Makes the frames that go round an avatar, with their mask, and the badges and bubbles. Frame,
 * Badge and Bubble each return a whole document with its own gradient; the other helpers return
 * loose markup to hand to them as ornament. A frame takes its ornaments in two layers, one behind
 * the metal ring and one in front.
 */
#include "apps/art/Svg.h"

namespace art {
namespace {

constexpr Paint White{0xffffff}, Gold{0xffc531}, Silver{0xc4cee0}, Bronze{0xd0803c}, Blue{0x3d9bff},
    Green{0x2fc98c};
constexpr Paint Red{0xe8404f}, Violet{0x9a5cff}, Ice{0x8fe8ff}, Flame{0xff7a22}, Rose{0xff77b0};

constexpr const char* CrownPath = "M-26 18L-30-16L-14-2L0-24L14-2L30-16L26 18Z";
constexpr const char* ShieldPath = "M0-27Q11-20 23-20Q24 16 0 29Q-24 16-23-20Q-11-20 0-27";

// The avatar shows inside a radius of 40.
std::string Frame(Paint metal, std::string_view behind, std::string_view inFront) {
    // The dark ring spans 38.75 to 47.25 and the metal one over it 39.75 to 46.25, which leaves a
    // dark line one unit wide along both edges.
    return Document(100, Slope("metal", metal.Lighter(0.5), metal.Darker(0.2)) + std::string(behind) +
                             Ring(43, 8.5, metal.Darker(0.45)) + Ring(43, 6.5, "url(#metal)") +
                             Ring(44.5, 1, White, 0.45) + std::string(inFront));
}

std::string Gems(int count, Paint gem) {
    // A dark setting, the stone and a white facet. Around leaves the first copy unturned, so a
    // single gem sits at the top.
    return Around(count, Shape("M0-49.5L5.5-43L0-36.5L-5.5-43Z", gem.Darker(0.35)) +
                             Shape("M0-48L4-43L0-38L-4-43Z", gem) + Shape("M0-48V-43H-4Z", White, 0.55));
}

std::string Laurel(Paint leaf) {
    std::string branch;
    // Eight pairs of leaves climb the left side from near the bottom. The last is at 128 of the
    // 180 degrees to the top, so once mirrored the wreath stays open there, where Gems puts its
    // first stone.
    for (int angle = 16; angle <= 128; angle += 16) {
        branch += Group(fmt::format("rotate({})", angle),
                        Shape("M2 43Q-3 51-12 47Q-6 42 2 43", leaf.Lighter(0.45)) +
                            Shape("M2 43Q-3 35-12 38Q-6 44 2 43", leaf.Darker(0.3)));
    }
    return BothSides(branch);
}

std::string Points(int count, Paint paint) {
    // The base at 44 lies under the ring, whose outer edge is at 47.25, so only the tips show.
    // That is why Frames passes these as `behind`.
    return Around(count, Shape("M-7-44L0-50L7-44Z", paint));
}

std::string Badge(Paint metal, std::string_view emblem) {
    // The emblem goes on twice: a dark copy 3 units lower as its shadow, then the white one.
    return Document(
        100, Slope("metal", metal.Lighter(0.3), metal.Darker(0.22)) + Circle(0, 0, 49, metal.Darker(0.5)) +
                 Circle(0, 0, 45, "url(#metal)") + Ring(39, 2.5, White, 0.5) +
                 Group("translate(0 3)", Shape(emblem, metal.Darker(0.45))) + Shape(emblem, White));
}

std::string Bubble(Paint paint, std::string_view ornament) {
    // The rectangle ends at 57 and half its stroke of 4 adds 2, so it stays a unit clear of the
    // edge at 60.
    return Document(
        120,
        Slope("fill", paint.Lighter(0.12), paint.Darker(0.08)) +
            fmt::format(
                R"--(<rect x="-57" y="-57" width="114" height="114" rx="30" fill="url(#fill)" stroke="{}" stroke-width="4"/>)--",
                paint.Lighter(0.45)) +
            std::string(ornament));
}

}  // namespace

Pictures Frames() {
    const std::string star = StarPath(5, 30, 13);
    const auto corner = [](std::string_view path) {
        // Two copies half a turn apart: upper right and lower left.
        return Around(2, Group("translate(42 -42)", Shape(path, White, 0.8)));
    };
    // The map keeps one entry for a name, so repeating a name here would silently lose a picture.
    return {
        {"frames/mask", Document(100, Circle(0, 0, 50, White))},
        {"frames/0", Document(100, Ring(42.5, 6, White))},
        {"frames/1", Frame(Gold, Points(16, Gold), Laurel(Gold) + Gems(1, Red))},
        {"frames/2", Frame(Silver, "", Laurel(Silver) + Gems(1, Blue))},
        {"frames/3", Frame(Bronze, "", Laurel(Bronze))},
        {"frames/4", Frame(Blue, "", Around(12, Circle(0, -43, 2, White)))},
        {"frames/5", Frame(Green, "", Around(4, Circle(0, -43, 2.4, White)))},
        {"frames/6", Frame(Red, Points(8, Gold), Gems(4, Gold))},
        {"frames/7", Frame(Violet, Points(12, Gold), Gems(4, Gold))},
        {"frames/8", Frame(Ice, Points(18, White), Gems(6, Blue))},
        {"frames/9", Frame(Flame, Around(14, Shape("M-8-44Q-3-50 8-49.3Q4-47 6-44Z", Gold)), Gems(3, Red))},
        {"frames/10", Frame(Rose, Around(16, Circle(0, -44.5, 5.4, Rose.Lighter(0.5))),
                            Around(16, Circle(0, -43, 1.6, White)))},
        {"frames/11", Frame({0x343a56}, Points(24, Gold), Gems(8, Green))},
        {"badges/1", Badge(Gold, CrownPath)},
        {"badges/2", Badge(Silver.Darker(0.15), star)},
        {"badges/3", Badge(Bronze, star)},
        {"badges/4", Badge(Blue, StarPath(4, 30, 11))},
        {"badges/5", Badge(Green, "M0-24L24 0V18L0-5L-24 18V0Z")},
        {"badges/6", Badge(Red, ShieldPath)},
        {"badges/7", Badge(Violet, CrownPath)},
        {"bubbles/0", Bubble({0x33479c}, "")},
        {"bubbles/1", Bubble({0x138a62}, corner("M-8 6Q-8-8 7-7Q8 7-8 6"))},
        {"bubbles/2", Bubble({0xc43a72}, corner(StarPath(4, 10, 3)))},
        {"bubbles/3", Bubble({0xb2740a}, corner(StarPath(5, 10, 4.5)))},
    };
}

}  // namespace art
