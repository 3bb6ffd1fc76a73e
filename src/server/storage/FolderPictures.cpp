/*
 * Keeps each picture as a file whose place under the folder is its path. The paths are joined to
 * the folder as they come, so they must have been checked before.
 */
#include "server/storage/FolderPictures.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "base/Files.h"

namespace server {

namespace fs = std::filesystem;

std::optional<std::string> FolderPictures::Read(const std::string& path) {
    // A path that names a folder counts as no picture.
    return fs::is_regular_file(_folder / path) ? base::ReadFile(_folder / path) : std::nullopt;
}

bool FolderPictures::Exists(const std::string& path) {
    return fs::exists(_folder / path);
}

void FolderPictures::Write(const std::string& path, std::string_view bytes) {
    // The message takes its reason from errno, so nothing may run between the failed write and
    // this line.
    if (!base::WriteFileAtomically(_folder / path, bytes))
        throw std::system_error(errno, std::generic_category(), "A picture could not be stored");
}

bool FolderPictures::Remove(const std::string& path) {
    return fs::remove(_folder / path);
}

void FolderPictures::RemoveAll(const std::string& path) {
    fs::remove_all(_folder / path);
}

int FolderPictures::CountIn(const std::string& folder) {
    // A folder that does not exist gives an empty iteration and so a count of 0.
    std::error_code ignored;
    return int(std::ranges::count_if(fs::directory_iterator(_folder / folder, ignored),
                                     [](const auto& entry) { return entry.is_regular_file(); }));
}

std::vector<std::string> FolderPictures::Paths() {
    std::vector<std::string> paths;
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(_folder, ignored))
        if (entry.is_regular_file())
            paths.push_back(entry.path().lexically_relative(_folder).generic_string());
    // Directories are read in no particular order.
    std::ranges::sort(paths);
    return paths;
}

}  // namespace server
