#pragma once

#include <string>
#include <string_view>

/// Stored settings, kept in the data folder. Changes reach the disk, atomically, by the end of the frame.
namespace engine::Prefs {

bool HasKey(std::string_view key);
/// The fallback also answers for a value of the other type.
int GetInt(std::string_view key, int fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});

void SetInt(std::string_view key, int value);
void SetString(std::string_view key, std::string_view value);
void DeleteKey(std::string_view key);
void DeleteAll();

}  // namespace engine::Prefs
