#pragma once

#include <string_view>

/// The phone's run-time permissions. A desktop asks nobody: it holds them all, except the microphone's, which
/// it holds exactly when a capture device opens.
namespace hosted::Permissions {

enum class State { NotAsked, Granted, Denied };

constexpr std::string_view RecordAudio = "android.permission.RECORD_AUDIO";

State Check(std::string_view permission);

/// The answer shows in `Check`.
inline void Request(std::string_view /*permission*/) {}

}  // namespace hosted::Permissions
