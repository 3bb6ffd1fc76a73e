/*
 * Lists folders and loads pictures for the gallery, reporting trouble as an empty result instead
 * of an exception by passing error codes to the file system calls.
 */
#include "game/account/gallery/GalleryFiles.h"

#include <algorithm>
#include <cstdlib>

#include "base/Files.h"
#include "base/Utf8.h"

namespace Pelvar::GalleryFiles {
namespace {

namespace fs = std::filesystem;

// 64 MiB, checked before a file is read; the limit on pixels is separate because a small file can
// unpack into a huge picture.
constexpr std::uintmax_t MostBytes = 64 << 20;
constexpr std::size_t MostPixels = 8192 * 8192;

fs::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string SortName(const fs::path& path) {
    return base::ToLower(base::SanitizeUtf8(path.filename().string()));
}

bool IsPictureName(std::string_view name) {
    return name.ends_with(".png") || name.ends_with(".jpg") || name.ends_with(".jpeg");
}

}  // namespace

fs::path StartFolder() {
    const fs::path home = FromEnvironment("HOME");
    for (const fs::path& folder : {FromEnvironment("XDG_PICTURES_DIR"), home / "Pictures", home}) {
        std::error_code error;
        // An unset variable gives an empty path, which is not absolute and so is passed over.
        // Without `HOME`, the second candidate is the relative "Pictures" and falls out likewise.
        if (folder.is_absolute() && fs::is_directory(folder, error)) return folder;
    }
    return "/";
}

std::optional<std::vector<Entry>> List(const fs::path& folder) {
    std::vector<Entry> entries;
    std::error_code error;
    for (fs::directory_iterator file(folder, error), end; !error && file != end; file.increment(error)) {
        const std::string name = SortName(file->path());
        // Has its own error, so that one broken link doesn't end the loop and fail the whole
        // folder.
        std::error_code brokenLink;
        const bool isFolder = file->is_directory(brokenLink);
        if (!name.starts_with('.') && (isFolder || IsPictureName(name)))
            entries.push_back({file->path(), isFolder});
    }
    if (error) return std::nullopt;
    // False sorts before true, so the folder "zoo" precedes the file "a.png".
    std::ranges::sort(entries, {},
                      [](const Entry& entry) { return std::pair(!entry.IsFolder, SortName(entry.Path)); });
    return entries;
}

std::optional<base::Picture> Load(const fs::path& file) {
    std::error_code error;
    // If the size can't be read, `file_size` returns the largest possible value, which this check
    // also turns away.
    if (!fs::is_regular_file(file, error) || fs::file_size(file, error) > MostBytes) return std::nullopt;
    return base::Picture::Decode(base::ReadFile(file).value_or(""), MostPixels);
}

}  // namespace Pelvar::GalleryFiles
