/*
 * Draws the avatars as SVG documents of 100 units a side: one for each row of People, and three
 * figures of their own. Draw stacks a person from back to front (hair behind, shoulders, neck,
 * face, hair in front), since in SVG what comes later covers what came before. Fills such as
 * url(#skin) name gradients defined in the same document, so Face relies on Draw to define that
 * one. Avatars gathers the pictures by name.
 */
#include "apps/art/Svg.h"

// A head and shoulders in a square of 100, kept inside the circle that masks it.
namespace art {
namespace {

// A style that Behind and Crown don't name falls to their defaults: nothing behind the head, and
// parted hair in front. Long, Bun and Puffs count on that in Crown.
enum class Hair { Short, Quiff, Curly, Bald, Turban, Cap, Headdress, Long, Bob, Bun, Scarf, Braids, Puffs };
enum Extra : unsigned {
    None = 0,
    Beard = 1,
    Moustache = 2,
    Glasses = 4,
    Earrings = 8,
    Bindi = 16,
    Lashes = 32
};

struct Person {
    // HairColour is the cloth's colour for Turban, Cap, Headdress and Scarf, which is why it may
    // be teal or pink there.
    Paint Backdrop, Skin, HairColour, Clothes;
    Hair Style;
    unsigned Extras;
};

constexpr Paint Fair{0xf7d0b0}, Tan{0xe8b083}, Olive{0xcf9562}, Brown{0xa86c42}, Deep{0x7a4a2e};
constexpr Paint Black{0x221a1e}, Chestnut{0x59321c}, White{0xffffff}, Gold{0xffcf4a};

// A row's place is its avatar's number: the first is avatars/0 and the last avatars/13. A row put
// in the middle would renumber those after it.
constexpr Person People[] = {
    {{0x3d8df5}, Tan, Black, {0xf3f5ff}, Hair::Short, None},
    {{0x9a62f2}, Tan, Chestnut, {0xfff1f6}, Hair::Long, Lashes | Earrings},
    {{0x22b98a}, Olive, {0xf08a24}, {0x24407e}, Hair::Turban, Beard | Moustache},
    {{0xffb23e}, Olive, {0x168f9c}, {0x11727d}, Hair::Scarf, Lashes},
    {{0xf2685f}, Deep, Black, {0xffd75e}, Hair::Curly, None},
    {{0x2fb9d9}, Brown, Black, {0xe23a6e}, Hair::Braids, Lashes | Bindi | Earrings},
    {{0xd99a3d}, Olive, {0xfafafa}, {0xe9ecf5}, Hair::Headdress, Beard | Moustache},
    {{0x58c470}, Fair, {0xc8501f}, {0x2b3a80}, Hair::Bob, Lashes | Glasses},
    {{0x7468ee}, Fair, {0xdba53f}, {0x1fae82}, Hair::Quiff, None},
    {{0xff86ae}, Deep, Black, {0x6d3fd6}, Hair::Puffs, Lashes | Earrings},
    {{0x4cc3c0}, Brown, {0xd9dbe2}, {0x7a2f3b}, Hair::Bald, Moustache | Glasses},
    {{0xf0784a}, Fair, Black, {0x1c9c78}, Hair::Bun, Lashes | Earrings},
    {{0xa9c93a}, Tan, {0xdc3545}, {0x2c3350}, Hair::Cap, None},
    {{0x4a6ae0}, Brown, {0xe45aa4}, {0xb93a82}, Hair::Scarf, Lashes | Glasses},
};

std::string Behind(const Person& person) {
    // A little darker than the same hair in Crown, so that it looks further back.
    const Paint hair = person.HairColour.Darker(0.12);
    switch (person.Style) {
        case Hair::Long: return Shape("M-27-8C-29-44 29-44 27-8L31 30Q0 40-31 30Z", hair);
        case Hair::Bob: return Shape("M-28-8C-28-44 28-44 28-8Q31 16 20 19H-20Q-31 16-28-8", hair);
        case Hair::Bun: return Circle(0, -35, 10, hair);
        case Hair::Puffs: return BothSides(Circle(22, -26, 13, hair));
        case Hair::Headdress: return Shape("M-25-14C-25-44 25-44 25-14L37 38H-37Z", hair);
        default: return {};
    }
}

std::string Crown(const Person& person) {
    const Paint hair = person.HairColour;
    const std::string shine = Stroke("M-13-28Q-5-33 5-31", hair.Lighter(0.3), 2, 0.6);
    const std::string parted = Shape("M-23-2C-29-43 29-43 23-2Q19-17 0-23Q-19-17-23-2", hair) + shine;
    switch (person.Style) {
        case Hair::Short:
            return Shape("M-22-4C-30-42 29-44 22-4Q20-15 14-20Q-2-13-17-18Q-21-12-22-4", hair) + shine;
        case Hair::Quiff:
            return Shape(
                       "M-22-4Q-27-26-15-31Q-2-44 22-37Q18-34 20-29Q26-20 22-4Q20-17 "
                       "14-21Q0-17-16-21Q-20-15-22-4",
                       hair) +
                   shine;
        case Hair::Curly:
            return BothSides(Circle(6, -29, 10, hair) + Circle(16, -24, 8.5, hair) +
                             Circle(21, -15, 5.5, hair));
        case Hair::Bald: return BothSides(Shape("M22-3Q27-16 18-23Q20-12 19-4Z", hair));
        case Hair::Turban:
            return Shape("M-23-4C-36-30-14-43 0-43S36-30 23-4Q14-16 0-22Q-14-16-23-4", hair) +
                   Stroke("M-23-13Q-8-28 14-38M-24-23Q-12-34 2-41M23-13Q14-22 4-26M24-23Q18-28 11-31",
                          hair.Darker(0.25), 1.4);
        // The hair at the temples is plain Black, because HairColour went to the cap. It starts at
        // y = -16, right where the cap's edge lies.
        case Hair::Cap:
            return BothSides(Shape("M22-3V-16H17Z", Black)) + Shape("M-23-16C-23-43 23-43 23-16Z", hair) +
                   Shape("M-26-14Q0-26 26-14Q0-18-26-14", hair.Darker(0.35)) + Circle(0, -28, 4, White);
        case Hair::Headdress:
            return Shape("M-25-14C-25-44 25-44 25-14L31 30Q17 14 18-12Q0-24-18-12Q-17 14-31 30Z", hair) +
                   Stroke("M-22-23Q0-31 22-23M-19-28Q0-35 19-28", Black, 2.8);
        // The path holds two outlines. The outer one runs anticlockwise and the inner one, from
        // 0,-23, clockwise, so SVG's default nonzero fill rule leaves a hole there. Turning either
        // round would fill it and hide the face, as Crown is drawn last.
        case Hair::Scarf:
            return Shape(
                       "M0-37C-34-37-31 6-22 21L-27 34Q0 48 27 34L22 21C31 6 34-37 0-37M0-23C25-22 24 19 0 "
                       "20C-24 19-25-22 0-23",
                       hair) +
                   Stroke("M-20 23Q0 35 21 18M-16 33Q4 39 21 27", hair.Darker(0.25), 1.5) + shine;
        case Hair::Braids:
            return parted + BothSides(Circle(23, 12, 5.5, hair) + Circle(24, 21, 5, hair) +
                                      Circle(24, 29, 4.5, hair) + Circle(24, 35, 2.5, Gold));
        case Hair::Bob: return Shape("M-24 0C-30-44 30-44 24 0L19-15Q0-19-19-15Z", hair) + shine;
        default: return parted;
    }
}

std::string Face(const Person& person) {
    const auto with = [&](Extra extra, const std::string& part) { return person.Extras & extra ? part : ""; };
    // Also colours the eyebrows. Bald takes HairColour to match the tufts that are left. The
    // others get black, since under a turban or headdress HairColour is the cloth's and would
    // give, say, an orange beard.
    const Paint whiskers = person.Style == Hair::Bald ? person.HairColour : Black;
    const std::string eye = Circle(8.5, -4, 2.9, Black) + Stroke("M5-11Q9-13.3 13-11", whiskers, 1.6) +
                            Circle(13.5, 4, 3.8, "#ff6a5a38") +
                            with(Lashes, Stroke("M10.5-5.5L13.2-7", Black, 1.2));
    // The ring's centre is at x = 9 and its radius 6.5, so it spans 2.5 to 15.5. The strokes run
    // from 0 to 2.5 and from 15.5 outwards, and once mirrored the halves of the bridge meet at x =
    // 0.
    const std::string lens = Group("translate(9 -4)", Ring(6.5, 1.5, Paint{0x2a2440})) +
                             Stroke("M0-5H2.5M15.5-5L20-6", {0x2a2440}, 1.5);
    // The order matters: the head covers the inner half of the ears, the beard goes on before the
    // mouth so as not to hide it, and the glasses lie on top. The glints in the eyes aren't
    // mirrored: each is 0.9 to the left of its pupil (-9.4 beside -8.5, 7.6 beside 8.5), so both
    // eyes catch the same light.
    return BothSides(Circle(21, -2, 4.5, person.Skin.Darker(0.07)) +
                     with(Earrings, Circle(22, 5, 2.6, Gold))) +
           Shape("M-21-8C-21-36 21-36 21-8C21 10 11 20 0 20S-21 10-21-8", "url(#skin)") +
           with(Beard, Shape("M-21-4C-23 36 23 36 21-4Q17 7 9 6H-9Q-17 7-21-4", whiskers)) + BothSides(eye) +
           Circle(-9.4, -5, 0.9, White) + Circle(7.6, -5, 0.9, White) +
           Stroke("M-2 3Q0 4.8 2 3", person.Skin.Darker(0.3), 1.3) +
           Shape("M-7 8.5Q0 10 7 8.5C5 17-5 17-7 8.5", Paint{0x8f2a30}) +
           Shape("M-6 9Q0 10.3 6 9L5 11.5Q0 12.6-5 11.5Z", White) +
           with(Moustache, BothSides(Shape("M0 5.5Q7 3.5 11 9.5Q4 10 0 8", whiskers))) +
           with(Bindi, Circle(0, -12, 1.7, Paint{0xd81e3c})) + with(Glasses, BothSides(lens));
}

// The backdrop's gradient takes the id back, so no figure may define that id again. The backdrop
// fills the square to its corners and leaves the round shape to the mask.
std::string Portrait(Paint backdrop, std::string_view figure) {
    return Document(100, Slope("back", backdrop.Lighter(0.25), backdrop.Darker(0.15)) +
                             Shape("M-50-50H50V50H-50Z", "url(#back)") + Circle(0, -2, 39, "#ffffff1f") +
                             std::string(figure));
}

std::string Shoulders(Paint clothes) {
    return Slope("clothes", clothes.Lighter(0.1), clothes.Darker(0.18)) +
           Shape("M-37 50C-37 18 37 18 37 50Z", "url(#clothes)");
}

std::string Draw(const Person& person) {
    return Portrait(person.Backdrop, Dome("skin", person.Skin.Lighter(0.12), person.Skin.Darker(0.08)) +
                                         Behind(person) + Shoulders(person.Clothes) +
                                         Shape("M-8 12H8V27C6 36-6 36-8 27Z", person.Skin.Darker(0.15)) +
                                         Face(person) + Crown(person));
}

std::string Silhouette() {
    return Portrait({0x5468b8}, Shoulders({0xdfe6ff}) + Dome("head", White, {0xc3cdf2}) +
                                    Circle(0, -6, 21, "url(#head)"));
}

std::string Shield() {
    // The third shape follows the right half of the shield and closes straight down the middle. A
    // tenth of black there makes that side look turned from the light.
    return Portrait({0x27306e},
                    Slope("gold", {0xffe488}, {0xe8960a}) +
                        Shape("M0-33Q13-24 28-24Q30 20 0 36Q-30 20-28-24Q-13-24 0-33", "url(#gold)") +
                        Shape("M0-33Q13-24 28-24Q30 20 0 36Z", Black, 0.1) +
                        Shape(StarPath(5, 17, 7.5), White));
}

std::string Robot() {
    constexpr Paint glow{0x5cf2ff};
    // The mast runs from y = 28 up to -34 and is drawn before the head, which covers it from 20 to
    // -26. What shows is a neck below and an aerial above.
    return Portrait(
        {0x1ea6a0},
        Shoulders({0x9fb0d0}) + Slope("steel", White, {0xa9b7d4}) + Stroke("M0 28V-34", {0x56638a}, 4) +
            Circle(0, -36, 4.5, Paint{0xff6b62}) + BothSides(Circle(26, -3, 7, Paint{0x6d7ca6})) +
            Shape("M-13-26H13Q26-26 26-13V7Q26 20 13 20H-13Q-26 20-26 7V-13Q-26-26-13-26", "url(#steel)") +
            Shape("M-11-18H11Q20-18 20-9V4Q20 13 11 13H-11Q-20 13-20 4V-9Q-20-18-11-18", Paint{0x18214a}) +
            BothSides(Circle(9, -6, 4.2, glow)) + Stroke("M-7 4Q0 9.5 7 4", glow, 2.4));
}

}  // namespace

Pictures Avatars() {
    Pictures pictures{
        {"avatars/default", Silhouette()}, {"avatars/admin", Shield()}, {"avatars/cpu", Robot()}};
    for (int i = 0; const Person& person : People) pictures[fmt::format("avatars/{}", i++)] = Draw(person);
    return pictures;
}

}  // namespace art
