// Draws the families of pictures that share parts (avatars, discs, boards, frames) into a folder.
// The build runs it; pictures that are one of a kind are in assets/art.

#include <filesystem>
#include <fstream>

#include "apps/art/Svg.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        fmt::print(stderr, "Usage: pelvar-art FOLDER\n");
        return 2;
    }
    for (const auto& family : {art::Avatars(), art::Boards(), art::Discs(), art::Frames()}) {
        for (const auto& [name, svg] : family) {
            const auto path = std::filesystem::path(argv[1]) / (name + ".svg");
            std::filesystem::create_directories(path.parent_path());
            if (std::ofstream(path) << svg << std::flush) continue;
            fmt::print(stderr, "Cannot write {}\n", path.string());
            return 1;
        }
    }
}
