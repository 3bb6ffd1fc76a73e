#include "base/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace base {

FolderLock::FolderLock(const std::filesystem::path& folder, std::string_view file) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw std::system_error(error, folder.string());
    const std::filesystem::path path = folder / file;
    _descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (_descriptor < 0) throw std::system_error(errno, std::generic_category(), path.string());
    // On the open file, not the process, so that a second holder in the same process is refused too.
    int locked = 0;
    do {
        locked = ::flock(_descriptor, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int reason = errno == EWOULDBLOCK ? EAGAIN : errno;
        ::close(_descriptor);
        throw std::system_error(reason, std::generic_category(), path.string());
    }
}

FolderLock::~FolderLock() {
    ::close(_descriptor);
}

}  // namespace base
