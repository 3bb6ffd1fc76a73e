#include "engine/audio/Limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr int Rate = 44100;

/// A tone whose loudness follows `level`, limited; with the tone itself beside each result.
struct Limited {
    std::vector<float> In, Out;

    explicit Limited(const std::vector<float>& level) : In(level.size()) {
        for (std::size_t i = 0; i < In.size(); ++i) In[i] = level[i] * std::sin(static_cast<float>(i) * 0.3f);
        Out = In;
        Limiter(Rate).Process(Out);
    }

    /// The gain that was applied to input sample `i`.
    float GainAt(std::size_t i) const { return Out[i + Limiter::Delay] / In[i]; }
};

std::vector<float> Levels(std::initializer_list<std::pair<float, float>> parts) {
    std::vector<float> levels;
    for (const auto& [level, seconds] : parts)
        levels.insert(levels.end(), std::size_t(seconds * Rate), level);
    return levels;
}

TEST(Limiter, LeavesAQuietMixAloneButForTheDelay) {
    const Limited run(Levels({{0.85f, 0.2f}}));
    for (std::size_t i = 0; i + Limiter::Delay < run.In.size(); ++i)
        ASSERT_FLOAT_EQ(run.Out[i + Limiter::Delay], run.In[i]) << i;
}

TEST(Limiter, AnEightfoldJumpNeverPassesTheCeilingAndTheGainRampsInsteadOfClipping) {
    const Limited run(Levels({{0.5f, 0.1f}, {8, 0.1f}, {0.5f, 1}}));
    float peak = 0;
    for (const float sample : run.Out) peak = std::max(peak, std::abs(sample));
    EXPECT_LE(peak, Limiter::Ceiling);
    EXPECT_GT(peak, Limiter::Ceiling * 0.95f);

    // The gain goes down across the lookahead, before the jump, rather than at once.
    const std::size_t jump = Rate / 10;
    for (std::size_t i = jump - Limiter::Lookahead; i < jump + 100; ++i) {
        if (std::abs(run.In[i]) < 0.05f || std::abs(run.In[i + 1]) < 0.05f) continue;
        ASSERT_LT(run.GainAt(i) - run.GainAt(i + 1), 1.0f / Limiter::Lookahead + 1e-4f) << i;
    }
    // And it comes back up once the loud part is over.
    const std::size_t later = run.In.size() - Limiter::Delay - 200;
    EXPECT_NEAR(std::abs(run.GainAt(later)), 1, 0.01f);
}

}  // namespace
}  // namespace engine
