#include <gtest/gtest.h>

#include <cstdlib>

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

}  // namespace
}  // namespace engine
