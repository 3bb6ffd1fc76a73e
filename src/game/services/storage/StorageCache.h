#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/foundation/HvDebugLogger.h"

namespace Pelvar {

/// Downloaded files on the device, by storage path. Nothing expires.
struct StorageCache {
    static constexpr std::string_view CacheFolderPath = "cache";
    static constexpr std::string_view CacheFileExtension = ".ab";
    static HvDebugLogger DebugLogger;

    /// Nothing for a path that would lead outside the cache folder.
    static std::optional<std::filesystem::path> FileOf(const std::string& file, bool useRawExtension = false);

    static bool Exists(const std::string& file);
    static std::optional<std::string> GetBytesFromLocation(const std::string& file,
                                                           bool useRawExtension = false);
    static void WriteBytesToFile(std::string_view bytes, const std::string& file,
                                 bool useRawExtension = false);
    static void Remove(const std::string& file);
    static void ClearCache();
};

}  // namespace Pelvar
