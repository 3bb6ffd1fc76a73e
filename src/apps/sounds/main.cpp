// Synthesises the game's sounds into a folder. The build runs it.

#include <fmt/format.h>

#include <filesystem>
#include <fstream>

#include "apps/sounds/Catalogue.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        fmt::print(stderr, "Usage: pelvar-sounds FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const auto& catalogue : {sounds::InterfaceSounds(), sounds::MatchSounds(), sounds::Music()}) {
        for (const auto& [name, track] : catalogue) {
            if (std::ofstream(folder / (name + ".wav"), std::ios::binary) << track.ToWav() << std::flush)
                continue;
            fmt::print(stderr, "Cannot write {} into {}\n", name, folder.string());
            return 1;
        }
    }
}
