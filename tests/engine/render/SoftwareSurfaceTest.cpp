/*
 * Checks that the order of a mesh's indices does not change the picture. Each round makes a random
 * rectangle and hands it to the fixture, which draws it onto two equal scenes, once in the index
 * order that is recognised as a rectangle and once in an order that is not. The two bitmaps are
 * then compared channel by channel, so a gap beyond the tolerance points at one of the two drawing
 * ways.
 */
#include <gmock/gmock.h>

#include <random>

#include "engine/render/Mesh.h"
#include "engine/render/SoftwareSurface.h"

namespace engine {
namespace {

// Rectangles square to the pixels take a faster way than other triangles. Both must draw the same picture.
class SoftwareSurfaceTest : public testing::Test {
protected:
    // Each call builds the same picture, so both drawings start from equal pixels. No colour
    // channel exceeds its alpha, as premultiplied colour requires: pixel 10 has alpha 70, red 30,
    // green 50 and blue 110 % 71 = 39.
    std::unique_ptr<Texture> Scene() {
        Bitmap bitmap(40, 30);
        for (std::size_t i = 0; i < bitmap.Pixels.size(); ++i) {
            const std::uint32_t alpha = i * 7 % 256;
            const auto channel = [&](std::size_t factor) { return std::uint32_t(i * factor % (alpha + 1)); };
            bitmap.Pixels[i] = alpha << 24 | channel(3) << 16 | channel(5) << 8 | channel(11);
        }
        return _surface.Upload(std::move(bitmap));
    }

    /// Draws the rectangle once as the rectangle that it is, and once with its corners numbered so that no
    /// rectangle is recognised.
    std::pair<Bitmap, Bitmap> DrawBothWays(Rect rect, Rect uv, Color tint, const Texture* source, Blend blend,
                                           Rect clip) {
        Mesh mesh;
        mesh.AddCorners(rect, uv, tint);
        mesh.CloseFan(4);
        // The corners stay the same for both calls and only the indices are replaced. The first
        // order splits the rectangle along corners 0 and 2, the second along 1 and 3.
        const auto draw = [&](std::vector<int> indices) {
            mesh.Indices = std::move(indices);
            std::unique_ptr<Texture> target = Scene();
            _surface.Draw(*target, clip, mesh, source, blend);
            return SoftwareSurface::PixelsOf(*target);
        };
        return {draw({0, 1, 2, 0, 2, 3}), draw({1, 2, 3, 1, 3, 0})};
    }

    SoftwareSurface _surface;
};

// Compares the four bytes of each pixel apart, as ints so that a difference can be negative before
// abs. The other bitmap must have at least as many pixels as the first.
int LargestDifference(const Bitmap& one, const Bitmap& other) {
    int largest = 0;
    for (std::size_t i = 0; i < one.Pixels.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            const int difference =
                std::abs(int(one.Pixels[i] >> shift & 255) - int(other.Pixels[i] >> shift & 255));
            largest = std::max(largest, difference);
        }
    }
    return largest;
}

TEST_F(SoftwareSurfaceTest, RectanglesDrawAsTheirTwoTrianglesWould) {
    Bitmap art(7, 5);
    for (std::size_t i = 0; i < art.Pixels.size(); ++i) {
        // Every third pixel is wholly transparent and the others have an alpha from 80 to 255.
        // Pixel 4 gets 80 + 116 = 196, and blue equals alpha, the most that a premultiplied
        // channel may hold.
        const std::uint32_t alpha = i % 3 == 0 ? 0 : 80 + i * 29 % 176;
        art.Pixels[i] = alpha << 24 | (i * 53 % (alpha + 1)) << 16 | (i * 31 % (alpha + 1)) << 8 | alpha;
    }
    const std::unique_ptr<Texture> texture = _surface.Upload(std::move(art));
    // The fixed seed gives the same generator sequence in every run, so a round named in a failure
    // can be repeated.
    std::mt19937 random(7);
    const auto between = [&](float low, float high) {
        return std::uniform_real_distribution(low, high)(random);
    };
    const Color tints[] = {Color::White(), {0.5f, 0.5f, 0.5f, 0.5f}, {0.9f, 0.2f, 0.4f, 1}, {0, 0, 0, 0}};
    for (int round = 0; round < 200; ++round) {
        // The ranges let rectangles hang over each edge of the 40 by 30 target, so clipping is
        // tried too.
        const Vec2 corner{between(-10, 35), between(-10, 25)};
        const Rect rect{corner, corner + Vec2{between(0.3f, 30), between(0.3f, 30)}};
        // Flipped, stretched and shrunk pictures, and parts of pictures, as atlases and the camera make them.
        const Rect uv{{between(-0.2f, 0.6f), between(-0.2f, 0.6f)},
                      {between(0.4f, 1.2f), between(0.4f, 1.2f)}};
        const Rect flippedUv = round % 2 ? Rect{{uv.Min.x, uv.Max.y}, {uv.Max.x, uv.Min.y}} : uv;
        // The remainders by 4, 5, 3 and 7 drift apart, which mixes the settings. Round 35, for
        // one, has the clear tint, no texture and the small clip.
        const Color tint = tints[round % 4];
        const Texture* source = round % 5 == 0 ? nullptr : texture.get();
        const auto blend = static_cast<Blend>(round % 3);
        const Rect clip = round % 7 ? Rect{{0, 0}, {40, 30}} : Rect{{3, 4}, {21, 17}};
        SCOPED_TRACE(testing::Message() << "round " << round);
        const auto [fast, triangles] = DrawBothWays(rect, flippedUv, tint, source, blend, clip);
        // Four steps of 255 leave room for the two ways to round differently.
        EXPECT_LE(LargestDifference(fast, triangles), 4);
    }
}

}  // namespace
}  // namespace engine
