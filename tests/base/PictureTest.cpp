/*
 * Checks encoding, decoding limits and cropping against one computed picture whose pixel values
 * tell their own position.
 */
#include "base/Picture.h"

#include <gtest/gtest.h>

namespace {

using base::Picture;

// The largest values are 40 * 6 = 240 and 19 * 12 = 228, so neither channel wraps round.
Picture Gradient() {
    Picture picture(41, 20);
    for (int y = 0; y < picture.Height; ++y) {
        for (int x = 0; x < picture.Width; ++x)
            std::ranges::copy(std::array<std::uint8_t, 4>{std::uint8_t(x * 6), std::uint8_t(y * 12), 90, 200},
                              picture.At(x, y));
    }
    return picture;
}

TEST(Picture, SurvivesEncoding) {
    EXPECT_EQ(Picture::Decode(Gradient().EncodePng()), Gradient());
    const Picture lossy = Picture::Decode(Gradient().EncodeJpeg(95)).value();
    // 30 * 6 = 180 and 5 * 12 = 60, give or take the JPEG loss. JPEG keeps no alpha, so it comes
    // back as 255.
    EXPECT_NEAR(lossy.At(30, 5)[0], 180, 6);
    EXPECT_NEAR(lossy.At(30, 5)[1], 60, 6);
    EXPECT_EQ(lossy.At(30, 5)[3], 255);
}

TEST(Picture, RefusesWhatIsCutOffOrTooLarge) {
    for (const std::string& bytes : {Gradient().EncodePng(), Gradient().EncodeJpeg()}) {
        EXPECT_TRUE(Picture::Decode(bytes, 41 * 20));
        // The limit counts pixels: 820 are allowed, 819 are too few.
        EXPECT_FALSE(Picture::Decode(bytes, 41 * 20 - 1));
        for (std::size_t size = 0; size < bytes.size() - 8; size += 7)
            EXPECT_FALSE(Picture::Decode(bytes.substr(0, size))) << size;
    }
}

TEST(Picture, CropsToWhatLiesInside) {
    const Picture part = Gradient().Cropped(39, -5, 10, 8);
    // Only columns 39 and 40 and rows 0 to 2 lie inside.
    EXPECT_EQ(std::pair(part.Width, part.Height), std::pair(2, 3));
    EXPECT_EQ(part.At(1, 2)[0], 240);
    EXPECT_TRUE(Gradient().Cropped(50, 0, 5, 5).Empty());
}

}  // namespace
