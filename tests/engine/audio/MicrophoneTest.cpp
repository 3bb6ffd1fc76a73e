#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/MasterMix.h"
#include "engine/audio/Microphone.h"

namespace engine {
namespace {

TEST(Microphone, RecordsWhatTheCaptureDeviceHearsInOrderAndNothingWithoutOne) {
    const auto file = std::filesystem::temp_directory_path() / ("pelvar-mic-" + std::to_string(::getpid()));
    std::vector<std::int16_t> spoken(8000);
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
    for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILEIN", "SDL_DISKAUDIOFILE"}) ::unsetenv(name);
    std::filesystem::remove(file);
}

TEST(Microphone, SpeechInTheMixPlaysOnceAndALateLineDropsWhatIsOldest) {
    MasterMix mix(4000);
    mix.Speak(std::vector<float>(500, 0.25f), 1);
    mix.Speak(std::vector<float>(900, 0.5f), 1);
    int quiet = 0;
    int loud = 0;
    int other = 0;
    std::vector<std::int16_t> out(1000);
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

}  // namespace
}  // namespace engine
