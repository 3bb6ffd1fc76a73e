/*
 * Keeps downloaded files in a folder of the device's data. Each call on a single file gets its
 * place from `FileOf`, which refuses unsuitable paths, so reading, writing and removing agree on
 * the location. File system errors become an empty result, a log line or nothing, not an
 * exception.
 */
#include "game/services/storage/StorageCache.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/Files.h"
#include "engine/device/Device.h"

namespace Pelvar {

namespace fs = std::filesystem;

HvDebugLogger StorageCache::DebugLogger{DebugLoggingLevel::ErrorsOnly};

// "Albums/a#3.jpg" becomes "cache/Albums/a#3.ab" in the data folder, or keeps ".jpg" with
// `useRawExtension`. A file written with that flag must be read with it too.
std::optional<fs::path> StorageCache::FileOf(const std::string& file, bool useRawExtension) {
    fs::path relative = file;
    // Compares whole parts, so "a/../b" is refused while "a..b" passes.
    const bool climbs = std::ranges::any_of(relative, [](const fs::path& part) { return part == ".."; });
    if (climbs || relative.has_root_path() || !relative.has_filename() ||
        file.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    if (!useRawExtension) relative.replace_extension(CacheFileExtension);
    return engine::Device::DataFolder() / CacheFolderPath / relative;
}

// Looks for the ".ab" name only, and a folder does not count.
bool StorageCache::Exists(const std::string& file) {
    const auto path = FileOf(file);
    std::error_code error;
    return path && fs::is_regular_file(*path, error);
}

std::optional<std::string> StorageCache::GetBytesFromLocation(const std::string& file, bool useRawExtension) {
    const auto path = FileOf(file, useRawExtension);
    if (std::error_code error; !path || !fs::exists(*path, error)) {
        DebugLogger.Log("[StorageCache]::GetBytesFromLocation : Requested file dose not exist. FullPath=" +
                        path.value_or(file).string());
        return std::nullopt;
    }
    auto bytes = base::ReadFile(*path);
    if (!bytes) {
        DebugLogger.LogError(fmt::format(
            "[StorageCache]::GetBytesFromLocation : Encountered an error while reading bytes from {}.",
            file));
    }
    return bytes;
}

void StorageCache::WriteBytesToFile(std::string_view bytes, const std::string& file, bool useRawExtension) {
    const auto path = FileOf(file, useRawExtension);
    // A refused path and a failed write are logged alike, and the caller isn't told.
    if (!path || !base::WriteFileAtomically(*path, bytes)) {
        DebugLogger.LogError(fmt::format(
            "[StorageCache]::WriteBytesToFile : Encountered an error while writing bytes to {}.", file));
    }
}

void StorageCache::Remove(const std::string& file) {
    std::error_code error;
    if (const auto path = FileOf(file)) fs::remove(*path, error);
}

void StorageCache::ClearCache() {
    std::error_code error;
    fs::remove_all(engine::Device::DataFolder() / CacheFolderPath, error);
}

}  // namespace Pelvar
