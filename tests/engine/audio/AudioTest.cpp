#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

#include "base/Files.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace engine {
namespace {

TEST(Audio, TimingIsTheSameWithAndWithoutADevice) {
    for (const auto& [driver, opens] : {std::pair("dummy", true), std::pair("no-such-driver", false)}) {
        World world;
        ::setenv("SDL_AUDIODRIVER", driver, 1);
        EXPECT_EQ(Mixer::OpenDevice(), opens);
        auto& source = Node::Create("Source").Add<AudioSource>();
        source.PlayOneShot({"slide"});
        source.PlayOneShot({"puck-hit-1"});
        world.RunFor(1);
        EXPECT_TRUE(source.IsPlaying());
        world.RunFor(1);
        EXPECT_FALSE(source.IsPlaying());

        source.Clip = {"puck-hit-1"};
        source.Loop = true;
        source.Play();
        world.RunFor(2);
        EXPECT_TRUE(source.IsPlaying());
        source.SetActive(false);
        EXPECT_FALSE(source.IsPlaying());
    }
}

constexpr int FullScale = 32767;

/// The largest sample that reached the device while `play` sounded, read from a device that writes to a file.
int RecordedPeak(const std::function<void()>& play) {
    const auto file = std::filesystem::temp_directory_path() / ("pelvar-mix-" + std::to_string(::getpid()));
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    int peak = 0;
    {
        World world;
        if (!Mixer::OpenDevice()) return -1;
        // Half a second of sound from when it began, which the device writes in its own time. On a busy
        // machine, loading the clips can take longer than that, and the device writes silence meanwhile.
        const auto written = [&] {
            std::error_code error;
            const std::uintmax_t size = std::filesystem::file_size(file, error);
            return error ? 0 : size & ~std::uintmax_t{1};
        };
        const std::uintmax_t start = written();
        play();
        const std::uintmax_t bytes = written() + 44100;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (written() < bytes && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const std::string samples = base::ReadFile(file).value_or("");
        for (std::size_t at = start; at + 1 < samples.size(); at += 2) {
            std::int16_t sample = 0;
            std::memcpy(&sample, samples.data() + at, 2);
            peak = std::max(peak, std::abs(int{sample}));
        }
    }
    std::filesystem::remove(file);
    ::unsetenv("SDL_DISKAUDIOFILE");
    ::unsetenv("SDL_AUDIODRIVER");
    return peak;
}

TEST(Audio, NothingClipsWhateverPlaysAtOnce) {
    const int single =
        RecordedPeak([] { Node::Create("Hit").Add<AudioSource>().PlayOneShot({"striker-hit-1"}); });
    ASSERT_GE(single, 0) << "no disk device";
    // Alone, a sound is left as the generator made it.
    EXPECT_NEAR(single, FullScale / 2, FullScale / 50);

    // The break with the match music: every hit at once, as many copies as one frame lets through.
    const int loudest = RecordedPeak([] {
        auto& music = Node::Create("Music").Add<AudioSource>();
        music.Group = MixerGroup::Music;
        music.Clip = {"music-match"};
        music.Loop = true;
        music.Play();
        auto& board = Node::Create("Board").Add<AudioSource>();
        for (const char* clip :
             {"striker-hit-1", "striker-hit-2", "striker-hit-3", "puck-hit-1", "puck-hit-2", "puck-hit-3",
              "puck-hit-4", "wall-hit", "pocket-1", "pocket-2", "pocket-3"}) {
            board.PlayOneShot({clip});
            board.PlayOneShot({clip});
        }
        board.PlayOneShot({"slide"});
    });
    EXPECT_LT(loudest, FullScale);
    // Held back, but still loud.
    EXPECT_GT(loudest, FullScale / 2);
}

}  // namespace
}  // namespace engine
