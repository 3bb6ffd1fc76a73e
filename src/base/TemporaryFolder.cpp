/*
 * Makes a uniquely named folder under the system's temporary one and deletes it in the destructor.
 */
#include "base/TemporaryFolder.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace base {

TemporaryFolder::TemporaryFolder() {
    std::string name = std::filesystem::temp_directory_path() / "pelvar-XXXXXX";
    // mkdtemp writes the name it chose over the Xs in place.
    if (!::mkdtemp(name.data()))
        throw std::system_error(errno, std::generic_category(), "Cannot make " + name);
    _path = name;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace base
