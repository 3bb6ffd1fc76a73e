#include "engine/audio/MasterMix.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
namespace {

constexpr int Rate = 44100;
constexpr int Level = 16000;

/// A steady level, well under the limiter's ceiling, so that the output shows the gain alone.
MasterMix::Samples Steady() {
    return std::make_shared<const std::vector<float>>(std::vector<float>(Rate, Level / 32767.0f));
}

std::vector<std::int16_t> Rendered(MasterMix& mix, double seconds) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(seconds * Rate));
    mix.Render(out);
    return out;
}

TEST(MasterMix, AChangeOfGainFadesInsteadOfJumping) {
    MasterMix mix(Rate);
    const auto voice = mix.Play(Steady(), 1, true);
    ASSERT_TRUE(voice);
    // A voice starts at its gain: a hit must not swell in.
    EXPECT_NEAR(Rendered(mix, 0.1).back(), Level, 2);

    mix.SetGain(*voice, 0);
    const auto out = Rendered(mix, MasterMix::FullFadeSeconds + 0.1);
    const auto at = [&](double seconds) { return out.at(static_cast<std::size_t>(seconds * Rate)); };
    // Far from silent 5 ms on, half way at half the fade, silent once it is over.
    EXPECT_GT(at(0.005), Level * 0.9);
    EXPECT_NEAR(at(MasterMix::FullFadeSeconds / 2), Level / 2, Level / 50);
    EXPECT_EQ(at(MasterMix::FullFadeSeconds + 0.05), 0);
    for (std::size_t i = 1; i < out.size(); ++i) ASSERT_LE(out[i], out[i - 1]) << i;

    // Restored, it comes back as gently.
    mix.SetGain(*voice, 0.5f);
    const auto back = Rendered(mix, MasterMix::FullFadeSeconds);
    EXPECT_LT(back.at(Rate / 200), Level * 0.05);
    EXPECT_NEAR(back.back(), Level / 2, 2);
}

}  // namespace
}  // namespace engine
