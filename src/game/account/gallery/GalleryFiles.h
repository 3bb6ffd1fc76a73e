#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "base/Picture.h"

/// The desktop's folders, as far as a gallery needs them.
namespace Pelvar::GalleryFiles {

struct Entry {
    std::filesystem::path Path;
    bool IsFolder = false;
};

/// `$XDG_PICTURES_DIR`, or else the home folder's "Pictures", or the home folder.
std::filesystem::path StartFolder();
/// Folders first, then PNG and JPEG files, each by name and without hidden ones. Nothing if it can't be read.
std::optional<std::vector<Entry>> List(const std::filesystem::path& folder);
/// Nothing for a file that is not a picture, or is unreasonably large.
std::optional<base::Picture> Load(const std::filesystem::path& file);

}  // namespace Pelvar::GalleryFiles
