#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace base {

std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// Replaces the file in one step, so a crash leaves the old contents or the new. Missing folders are made.
/// Only the owner can read the result. After a failure `errno` tells why.
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);

/// Makes, writes and removes a small file in the folder: what kept it from doing so (a folder that cannot be
/// written, a full disk), or nothing.
std::error_code TryWriting(const std::filesystem::path& folder);

/// A file under `assets/`, which is found beside or above the running program, or at $PELVAR_ASSETS.
std::filesystem::path AssetPath(std::string_view relative = {});
/// The user's folder for a program's data, as the XDG base directories name it: $XDG_DATA_HOME/NAME, or
/// ~/.local/share/NAME. Empty when neither variable holds an absolute path.
std::filesystem::path UserDataFolder(std::string_view name);
/// A file that the build made, under `generated/` beside the programs' folder.
std::filesystem::path GeneratedPath(std::string_view relative);

}  // namespace base
