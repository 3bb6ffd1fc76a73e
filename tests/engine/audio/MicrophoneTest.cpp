/*
 * Feeds sound into the capture and speech paths and checks the samples that come out. The first
 * test writes a known wave to a raw file, has SDL's disk driver play it as the microphone, and
 * polls until enough has arrived to compare. The others queue speech per speaker in a `MasterMix`,
 * render blocks by hand and read levels off the result. Their mixer runs at 4000 samples a second,
 * so a quarter of a second is 1000 samples, and what they read lags the queued input by the
 * limiter's delay.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/Limiter.h"
#include "engine/audio/MasterMix.h"
#include "engine/audio/Microphone.h"

namespace engine {
namespace {

TEST(Microphone, RecordsWhatTheCaptureDeviceHearsInOrderAndNothingWithoutOne) {
    const auto file = std::filesystem::temp_directory_path() / ("pelvar-mic-" + std::to_string(::getpid()));
    std::vector<std::int16_t> spoken(8000);
    // Climbs by 7 from -10000 and wraps after 2858 samples to -9994 rather than -10000. No value
    // occurs twice in the 8000, so a lost, repeated or swapped block cannot pass the comparison.
    for (std::size_t i = 0; i < spoken.size(); ++i)
        spoken[i] = static_cast<std::int16_t>(i * 7 % 20000 - 10000);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(spoken.data()), std::streamsize(spoken.size() * 2));
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILEIN", file.c_str(), 1);
    ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    {
        Microphone microphone;
        ASSERT_TRUE(microphone.IsOpen());
        std::vector<std::int16_t> heard;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The device delivers in its own time, so each round adds whatever has come since the
        // last. The deadline turns a silent device into a failure instead of a hang.
        while (heard.size() < 4000 && std::chrono::steady_clock::now() < deadline) {
            const auto taken = microphone.Take();
            heard.insert(heard.end(), taken.begin(), taken.end());
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_GE(heard.size(), 4000u);
        EXPECT_TRUE(std::equal(heard.begin(), heard.begin() + 4000, spoken.begin()));
    }
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(Microphone().IsOpen()) << "there is no audio driver";
    // The environment belongs to the whole process, so a later test would otherwise inherit the
    // driver set here.
    for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILEIN", "SDL_DISKAUDIOFILE"}) ::unsetenv(name);
    std::filesystem::remove(file);
}

TEST(Microphone, SpeechInTheMixPlaysOnceAndALateLineDropsWhatIsOldest) {
    MasterMix mix(4000);
    mix.Speak("ana", std::vector<float>(500, 0.25f), 1);
    mix.Speak("ana", std::vector<float>(900, 0.5f), 1);
    int quiet = 0;
    int loud = 0;
    int other = 0;
    std::vector<std::int16_t> out(1000);
    // Three renders give 3000 samples, room for the 1000 that were kept, the limiter's delay and a
    // second playing, which would raise the counts.
    for (int render = 0; render < 3; ++render) {
        mix.Render(out);
        for (const std::int16_t sample : out) {
            const float level = sample / 32767.0f;
            (std::abs(level - 0.25f) < 0.01f ? quiet : std::abs(level - 0.5f) < 0.01f ? loud : other)++;
        }
    }
    // A quarter of a second is 1000 samples: the first 400 were dropped, and the rest played once.
    EXPECT_EQ(quiet, 100);
    EXPECT_EQ(loud, 900);
}

TEST(Microphone, TwoSpeakersWhoseFramesArriveTogetherAreHeardTogether) {
    MasterMix mix(4000);
    mix.Speak("ana", std::vector<float>(300, 0.2f), 1);
    mix.Speak("ravi", std::vector<float>(200, 0.3f), 1);
    // A third's line that piles up is cut in its own queue only.
    mix.Speak("sami", std::vector<float>(1400, 0.1f), 0.5f);
    EXPECT_EQ(mix.SpeechWaiting("ana"), 300u);
    EXPECT_EQ(mix.SpeechWaiting("sami"), 1000u);
    std::vector<std::int16_t> out(1000);
    mix.Render(out);
    // The limiter delays what it is given by `Delay` samples.
    const auto level = [&](int at) { return out[std::size_t(at + Limiter::Delay)] / 32767.0f; };
    EXPECT_NEAR(level(0), 0.55f, 0.01f) << "all three at once, summed";
    EXPECT_NEAR(level(199), 0.55f, 0.01f);
    EXPECT_NEAR(level(200), 0.25f, 0.01f) << "the second has finished";
    EXPECT_NEAR(level(299), 0.25f, 0.01f);
    EXPECT_NEAR(level(300), 0.05f, 0.01f);
    // The last sample of the block, still within the third line's 1000.
    EXPECT_NEAR(level(999 - Limiter::Delay), 0.05f, 0.01f);
    for (const char* speaker : {"ana", "ravi", "sami"}) EXPECT_EQ(mix.SpeechWaiting(speaker), 0u);
    mix.Render(out);
    // With the delay, this is input sample 1000, the first after the longest line.
    EXPECT_EQ(out[Limiter::Delay], 0) << "nothing is played twice";
}

// Three steady 0.6 voices sum to 1.8, so only the limiter keeps the output within range.
TEST(Microphone, SpeakersLouderTogetherThanFullScaleDoNotClip) {
    MasterMix mix(4000);
    for (const char* speaker : {"ana", "ravi", "sami"}) mix.Speak(speaker, std::vector<float>(1000, 0.6f), 1);
    std::vector<std::int16_t> out(1000);
    mix.Render(out);
    const auto ceiling = std::int16_t(std::lround(Limiter::Ceiling * 32767));
    EXPECT_TRUE(std::ranges::all_of(out, [&](std::int16_t sample) { return sample <= ceiling; }));
    EXPECT_GT(out[999], ceiling - 100) << "limited to the ceiling, not silenced";
}

}  // namespace
}  // namespace engine
