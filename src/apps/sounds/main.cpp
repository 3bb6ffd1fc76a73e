// Synthesises the game's sounds into a folder. The build runs it.

#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>

#include "apps/sounds/Catalogue.h"

// Returns 1 at the first file that cannot be written and leaves the earlier ones in place.
int main(int argc, char** argv) {
    CLI::App app{"Synthesises the game's sounds into a folder."};
    std::filesystem::path folder;
    app.add_option("folder", folder, "Where the WAV files go; made if missing")->required();
    CLI11_PARSE(app, argc, argv);
    std::filesystem::create_directories(folder);
    // All three catalogues are synthesised before the first file is written.
    for (const auto& catalogue : {sounds::InterfaceSounds(), sounds::MatchSounds(), sounds::Music()}) {
        for (const auto& [name, track] : catalogue) {
            // Flushed before the test, since a full disk may only show when the buffer is written
            // out, and the destructor would not report it.
            if (std::ofstream(folder / (name + ".wav"), std::ios::binary) << track.ToWav() << std::flush)
                continue;
            fmt::print(stderr, "Cannot write {} into {}\n", name, folder.string());
            return 1;
        }
    }
}
