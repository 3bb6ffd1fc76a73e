#pragma once

#include <filesystem>
#include <string_view>

namespace base {

/// An advisory lock on a file of a folder, which one holder has at a time. The kernel lets go of it when
/// its process ends, however that happens, so a crash leaves none behind.
class FolderLock {
public:
    /// Makes the folder and the file if they are missing. Throws `std::system_error`: with
    /// `std::errc::resource_unavailable_try_again` while another holds it, or with what kept the file from
    /// being made or opened.
    FolderLock(const std::filesystem::path& folder, std::string_view file);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int _descriptor = -1;
};

}  // namespace base
