/*
 * Draws a tournament's pictures from plain geometric shapes and stores them as PNG.
 * `MissingTournamentPictures` decides which names are needed and absent, `DrawTournamentPicture`
 * turns the tournament's colours into a `Scheme` and picks a drawing function, and
 * `DrawMissingTournamentPictures` joins the two and writes the results. Each drawing function
 * layers shapes on a `Canvas`, later ones over earlier ones, so the order of its calls is part of
 * the picture. Only the missing check and the writing touch the store; the drawing depends on
 * nothing but the tournament and the name.
 */
#include "server/operator/TournamentPictures.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "base/Picture.h"
#include "protocol/Storage.h"
#include "server/storage/Pictures.h"

namespace server::Operator {

namespace storage = protocol::storage;
namespace {

// Channels run from 0 to 255 but are kept as unclamped doubles, so that lightening and mixing can
// overshoot; `Canvas::Paint` clamps them when it writes a pixel.
struct Colour {
    double R = 0;
    double G = 0;
    double B = 0;

    // Linear between the two: a share of 0 gives this colour and 1 the other, so R going from 30
    // to 12 is 21 at 0.5.
    Colour Mixed(const Colour& other, double share) const {
        return {R + (other.R - R) * share, G + (other.G - G) * share, B + (other.B - B) * share};
    }
    // Adds the same amount to each channel, and darkens when it is negative. `Gold.Lit(-70)` has a
    // blue of -10, which is painted as 0.
    Colour Lit(double amount) const { return {R + amount, G + amount, B + amount}; }
};

/// Three or six hex digits, with or without "#", and the fallback for anything else.
Colour ColourOf(std::string_view text, Colour fallback) {
    if (text.starts_with('#')) text.remove_prefix(1);
    // Four and eight digits carry an alpha at the end, which is dropped: one digit of four, two of
    // eight.
    if (text.size() == 4 || text.size() == 8) text.remove_suffix(text.size() / 4);
    if (text.size() != 3 && text.size() != 6) return fallback;
    // Checked before `std::stoi`, which would throw on text that is no number and would accept a
    // sign or leading blanks.
    if (text.find_first_not_of("0123456789abcdefABCDEF") != text.npos) return fallback;
    const auto channel = [&](int i) {
        const std::size_t width = text.size() / 3;
        const int value = std::stoi(std::string(text.substr(i * width, width)), nullptr, 16);
        // A single digit stands for itself doubled, and 17 times does that: "f" is 15 * 17 = 255,
        // the same as "ff".
        return width == 1 ? value * 17.0 : double(value);
    };
    return {channel(0), channel(1), channel(2)};
}

/// Shapes are given by their signed distance from the edge, negative inside, and blended over what is
/// drawn already, smooth across the edge's pixel.
class Canvas {
public:
    Canvas(int width, int height) : Picture(width, height) {}

    void Fill(const std::function<Colour(double x, double y)>& colourAt) {
        // A distance of -1 is well inside everywhere, so each pixel is fully covered and whatever
        // was there is replaced.
        Paint([](double, double) { return -1.0; }, colourAt);
    }
    void Disc(double cx, double cy, double radius, Colour colour) {
        Paint([=](double x, double y) { return std::hypot(x - cx, y - cy) - radius; }, Flat(colour));
    }
    void Ring(double cx, double cy, double radius, double halfWidth, Colour colour) {
        // The distance to the circle line itself, less half the stroke: radius 110 with half width
        // 1.6 covers from 108.4 to 111.6.
        Paint([=](double x, double y) { return std::abs(std::hypot(x - cx, y - cy) - radius) - halfWidth; },
              Flat(colour));
    }
    /// With corners rounded by the radius.
    void Box(double left, double top, double right, double bottom, double radius, Colour colour) {
        Paint(
            [=](double x, double y) {
                // How far the point lies beyond the box shrunk by the radius, per axis, and 0
                // within it. Everywhere inside that shrunk box the distance is therefore -radius,
                // so the radius has to be at least 0.5 for the middle to be fully covered.
                const double dx = std::max({left + radius - x, x - (right - radius), 0.0});
                const double dy = std::max({top + radius - y, y - (bottom - radius), 0.0});
                return std::hypot(dx, dy) - radius;
            },
            [=](double, double y) { return colour.Lit(-30 * (y - top) / std::max(1.0, bottom - top)); });
    }

    // The drawing functions move this out as their last step, after which the canvas is not to be
    // drawn on.
    base::Picture Picture;

private:
    static std::function<Colour(double, double)> Flat(Colour colour) {
        return [=](double, double) { return colour; };
    }

    // Visits every pixel for each shape, so the cost grows with the canvas and not with the shape.
    // Parts of a shape beyond the edges are simply never visited.
    void Paint(const std::function<double(double, double)>& distance,
               const std::function<Colour(double, double)>& colourAt) {
        for (int y = 0; y < Picture.Height; ++y) {
            for (int x = 0; x < Picture.Width; ++x) {
                // Measured at the pixel's centre, hence the 0.5 added to x and y. A distance of
                // -0.5 or less covers the pixel fully, 0 covers half of it and 0.5 or more
                // nothing.
                const double cover = std::clamp(0.5 - distance(x + 0.5, y + 0.5), 0.0, 1.0);
                // Besides saving work, this keeps `alpha` above zero for the division below.
                if (cover <= 0) continue;
                const Colour colour = colourAt(x + 0.5, y + 0.5);
                std::uint8_t* pixel = Picture.At(x, y);
                const double below = pixel[3] / 255.0;
                // The usual "over" blending with unmultiplied colours. On a fully transparent
                // pixel `below` is 0 and `alpha` equals `cover`, so the colour goes in unchanged
                // and only the alpha is partial; on an opaque one a cover of 0.5 averages the two.
                const double alpha = cover + below * (1 - cover);
                const auto blend = [&](std::uint8_t& target, double value) {
                    const double mixed =
                        (std::clamp(value, 0.0, 255.0) * cover + target * below * (1 - cover)) / alpha;
                    target = static_cast<std::uint8_t>(std::lround(mixed));
                };
                blend(pixel[0], colour.R);
                blend(pixel[1], colour.G);
                blend(pixel[2], colour.B);
                pixel[3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
            }
        }
    }
};

// The tournament's four colours: the first two for the shapes, the others for the backdrop's
// gradient.
struct Scheme {
    Colour First;
    Colour Second;
    Colour Top;
    Colour Bottom;
};

constexpr Colour Gold{240, 190, 60};
constexpr Colour Cream{236, 228, 210};
constexpr Colour Ink{34, 34, 42};
constexpr Colour Ruby{200, 40, 52};

/// A lit board seen from above, with its rings and a few discs, on the lobby's gradient.
base::Picture Backdrop(const Scheme& scheme) {
    Canvas canvas(512, 256);
    canvas.Fill([&](double x, double y) {
        // The glow is centred on the board at (380, 128): 40 brighter there, nothing at 320 pixels
        // away, and about 10 darker in the far left corners.
        return scheme.Top.Mixed(scheme.Bottom, y / 256).Lit(40 - std::hypot(x - 380, y - 128) / 8);
    });
    for (const double radius : {110.0, 70.0, 24.0}) canvas.Ring(380, 128, radius, 1.6, scheme.First.Lit(60));
    constexpr std::array<std::array<double, 2>, 7> Discs{
        {{330, 96}, {412, 80}, {440, 150}, {352, 178}, {392, 128}, {300, 140}, {420, 200}}};
    const std::array<Colour, 3> shades{Cream, Ink, Ruby};
    for (std::size_t i = 0; i < Discs.size(); ++i) {
        // Three layers from the bottom up: a black shadow shifted by (2, 3), a darker rim of
        // radius 15 and the face of radius 11.
        canvas.Disc(Discs[i][0] + 2, Discs[i][1] + 3, 15, {0, 0, 0});
        canvas.Disc(Discs[i][0], Discs[i][1], 15, shades[i % 3].Lit(-30));
        canvas.Disc(Discs[i][0], Discs[i][1], 11, shades[i % 3]);
    }
    canvas.Disc(110, 128, 70, scheme.Second.Lit(-20));
    canvas.Ring(110, 128, 70, 4, Gold);
    canvas.Disc(110, 128, 40, Gold);
    canvas.Ring(110, 128, 28, 2, Gold.Lit(-60));
    return std::move(canvas.Picture);
}

/// A cup of discs on a stem and a plinth, with a striker for its emblem.
base::Picture Logo(const Scheme& scheme) {
    Canvas canvas(512, 384);
    // The handles first, so that the cup hides where they meet it.
    canvas.Ring(146, 110, 34, 9, Gold.Lit(-20));
    canvas.Ring(366, 110, 34, 9, Gold.Lit(-20));
    canvas.Disc(256, 150, 110, Gold.Lit(-50));
    // Spans the disc's full width, 256 - 110 to 256 + 110, and covers its upper half, which makes
    // the bowl's straight sides. The darker disc shows only as a rim below.
    canvas.Box(146, 40, 366, 150, 8, Gold);
    canvas.Disc(256, 150, 100, Gold);
    canvas.Box(236, 240, 276, 300, 4, Gold.Lit(-35));
    canvas.Box(176, 296, 336, 346, 10, scheme.First);
    canvas.Box(196, 304, 316, 338, 6, scheme.Second);
    canvas.Disc(256, 140, 44, scheme.First);
    canvas.Ring(256, 140, 44, 4, Cream);
    canvas.Disc(256, 140, 18, Cream);
    return std::move(canvas.Picture);
}

/// A badge of the provider: a rounded plate with the tournament's rings.
base::Picture ProviderLogo(const Scheme& scheme) {
    Canvas canvas(512, 384);
    canvas.Box(96, 72, 416, 312, 48, scheme.Second);
    canvas.Box(112, 88, 400, 296, 36, scheme.First);
    for (const double radius : {80.0, 52.0}) canvas.Ring(256, 192, radius, 5, Cream);
    canvas.Disc(256, 192, 24, Gold);
    return std::move(canvas.Picture);
}

/// Three steps, the first in the middle, with stacks of coins on them.
base::Picture Rewards(const Scheme& scheme) {
    Canvas canvas(512, 300);
    struct Step {
        double Left;
        double Top;
        int Coins;
    };
    // The steps overlap by 10 pixels, since each is 140 wide and they start 130 apart, so a later
    // one covers its neighbour's edge.
    for (const auto& [left, top, coins] : {Step{56, 170, 2}, Step{186, 110, 4}, Step{316, 200, 1}}) {
        canvas.Box(left, top, left + 140, 290, 10, scheme.First);
        canvas.Box(left + 10, top + 10, left + 130, top + 30, 6, scheme.Second);
        for (int coin = 0; coin < coins; ++coin) {
            // Coins are stacked from the bottom up, each 14 higher and over the one before. The
            // middle step's four sit at 94, 80, 66 and 52.
            const double y = top - 16 - coin * 14;
            canvas.Disc(left + 70, y + 3, 30, Gold.Lit(-70));
            canvas.Disc(left + 70, y, 30, Gold);
            canvas.Ring(left + 70, y, 22, 2, Gold.Lit(-45));
        }
    }
    return std::move(canvas.Picture);
}

// The existence check and the write both go through this path; were they to differ, a picture
// would be drawn again each time.
std::string PicturePath(const Pelvar::TournamentInfo& info, std::string_view name) {
    return fmt::format("{}/{}/{}", storage::Tournaments, info.TournamentId, name);
}

}  // namespace

std::vector<std::string> MissingTournamentPictures(Store& store, const Pelvar::TournamentInfo& info) {
    std::vector<std::string> names{storage::TournamentGraphic, storage::TournamentLogo};
    if (info.Data.IsProvidedBy) names.emplace_back(storage::TournamentProviderLogo);
    if (info.Data.HasReward) names.emplace_back(storage::TournamentRewards);
    const auto pictures = Pictures::Of(store);
    // Dropping the names that exist is what keeps an operator's own pictures from being
    // overwritten.
    std::erase_if(names, [&](const std::string& name) { return pictures->Exists(PicturePath(info, name)); });
    return names;
}

std::string DrawTournamentPicture(const Pelvar::TournamentInfo& info, std::string_view name) {
    const auto& colours = info.Data.Colors;
    const Scheme scheme{
        ColourOf(colours.MainFirst, {40, 110, 200}), ColourOf(colours.MainSecond, {20, 50, 110}),
        ColourOf(colours.BackgroundTop, {30, 60, 120}), ColourOf(colours.BackgroundBottom, {12, 20, 48})};
    // Any name but the first three gets the prizes, so callers pass only names from
    // `MissingTournamentPictures`.
    const auto draw = name == storage::TournamentGraphic        ? Backdrop
                      : name == storage::TournamentLogo         ? Logo
                      : name == storage::TournamentProviderLogo ? ProviderLogo
                                                                : Rewards;
    return draw(scheme).EncodePng();
}

void DrawMissingTournamentPictures(Store& store, const Pelvar::TournamentInfo& info) {
    const auto pictures = Pictures::Of(store);
    for (const std::string& name : MissingTournamentPictures(store, info))
        pictures->Write(PicturePath(info, name), DrawTournamentPicture(info, name));
}

}  // namespace server::Operator
