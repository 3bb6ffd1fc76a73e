#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

/// What the game knows of the machine, and what it asks of the desktop.
namespace engine::Device {

/// `$XDG_DATA_HOME/pelvar`, or its usual place in the home folder.
std::filesystem::path DefaultDataFolder();
/// Call before anything is stored. Without it, as in tests, the world has a temporary folder.
void SetDataFolder(const std::filesystem::path& folder);
const std::filesystem::path& DataFolder();

/// Random, made once for each data folder.
std::string UniqueId();
std::string Model();
std::string Name();
std::string OperatingSystem();
int MemoryMegabytes();
/// The game's version, such as "1.0.0".
std::string AppVersion();

/// Two letters, from the locale unless `SetLanguage` was called.
std::string Language();
void SetLanguage(std::string code);
bool IsLanguageSet();

/// Called once there is a window. Before that the clipboard stays in the process and addresses are only
/// logged.
void AttachDesktop();
/// Opens an http, https or mailto address, and refuses any other.
bool OpenUrl(std::string_view url);
/// Raised for each address that `OpenUrl` accepts.
Event<std::string_view>& UrlOpened();
std::string Clipboard();
void SetClipboard(std::string_view text);

}  // namespace engine::Device
