/*
 * Reads and replaces whole files, tests whether a folder takes writes, and works out where assets,
 * user data and generated files belong. Assets and generated files are located from the running
 * executable, so the working directory matters only as a last resort for assets. Those two
 * starting folders are found once and kept. The path functions do not check that the file they
 * name exists.
 */
#include "base/Files.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace base {
namespace fs = std::filesystem;
namespace {

// A write may take only part of the data or be interrupted, so it goes on with what is left. The
// sync puts the contents on disk before the caller renames the file.
bool WriteAll(int file, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(file, contents.data(), contents.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) contents.remove_prefix(written);
    }
    return ::fsync(file) == 0;
}

const fs::path& ProgramFolder() {
    static const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path();
    return folder;
}

fs::path FindAssets() {
    if (const char* chosen = std::getenv("PELVAR_ASSETS")) return chosen;
    // Climbs from the program's folder and stops before the root: for /a/build/bin it tries assets
    // in /a/build/bin, /a/build and /a.
    for (fs::path folder = ProgramFolder(); folder != folder.root_path(); folder = folder.parent_path()) {
        if (fs::is_directory(folder / "assets")) return folder / "assets";
    }
    return "assets";
}

}  // namespace

std::optional<std::string> ReadFile(const fs::path& path) {
    std::error_code error;
    // A directory can be opened as a stream on Linux, so it is ruled out first. An empty file
    // gives an empty string, not nothing.
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream contents;
    contents << file.rdbuf();
    return std::move(contents).str();
}

bool WriteFileAtomically(const fs::path& path, std::string_view contents) {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    // The draft lies beside the target because a rename is atomic only within one file system.
    // `mkstemp` fills in the last six characters and makes the file private to its owner.
    std::string draft = path.string() + ".XXXXXX";
    const int file = ::mkstemp(draft.data());
    if (file < 0) return false;
    const bool written = WriteAll(file, contents);
    // Closing comes first in the condition, so the descriptor is released even when the write
    // failed.
    if (::close(file) == 0 && written && ::rename(draft.c_str(), path.c_str()) == 0) return true;
    // Kept because removing the draft may overwrite it.
    const int reason = errno;
    ::unlink(draft.c_str());
    errno = reason;
    return false;
}

std::error_code TryWriting(const fs::path& folder) {
    std::string probe = (folder / ".written-XXXXXX").string();
    const int file = ::mkstemp(probe.data());
    if (file < 0) return {errno, std::generic_category()};
    // A block's worth, since a full disk still takes a file that holds nothing. Not synced: the disk says
    // that it is full at the write, and a sync would cost each start a wait.
    const std::string block(4096, '\0');
    ssize_t written = 0;
    do {
        written = ::write(file, block.data(), block.size());
    } while (written < 0 && errno == EINTR);
    // A short write sets no `errno`, so it is reported as a full disk. The reason is taken before
    // the clean-up calls can change it.
    const int reason = written == ssize_t(block.size()) ? 0 : written < 0 ? errno : ENOSPC;
    ::close(file);
    ::unlink(probe.c_str());
    return {reason, std::generic_category()};
}

fs::path AssetPath(std::string_view relative) {
    static const fs::path assets = FindAssets();
    // Joining an empty path would add a trailing slash.
    return relative.empty() ? assets : assets / relative;
}

fs::path UserDataFolder(std::string_view name) {
    // An empty value is not absolute, so it counts as unset.
    const auto absolute = [](const char* variable) {
        const char* value = std::getenv(variable);
        return value && fs::path(value).is_absolute() ? fs::path(value) : fs::path();
    };
    if (const fs::path chosen = absolute("XDG_DATA_HOME"); !chosen.empty()) return chosen / name;
    if (const fs::path home = absolute("HOME"); !home.empty()) return home / ".local/share" / name;
    return {};
}

// A program in /a/build/bin finds these files in /a/build/generated.
fs::path GeneratedPath(std::string_view relative) {
    return ProgramFolder().parent_path() / "generated" / relative;
}

}  // namespace base
