// Draws the families of pictures that share parts (avatars, discs, boards, frames) into a folder.
// The build runs it; pictures that are one of a kind are in assets/art.

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>

#include "apps/art/Svg.h"

int main(int argc, char** argv) {
    CLI::App app{"Draws the pictures that share parts into a folder."};
    std::filesystem::path folder;
    app.add_option("folder", folder, "Where the SVG files go; made if missing")->required();
    CLI11_PARSE(app, argc, argv);
    for (const auto& family : {art::Avatars(), art::Boards(), art::Discs(), art::Frames()}) {
        for (const auto& [name, svg] : family) {
            const auto path = folder / (name + ".svg");
            std::filesystem::create_directories(path.parent_path());
            if (std::ofstream(path) << svg << std::flush) continue;
            fmt::print(stderr, "Cannot write {}\n", path.string());
            return 1;
        }
    }
}
