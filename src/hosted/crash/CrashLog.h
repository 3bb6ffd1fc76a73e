#pragma once

#include <string_view>

#include "hosted/journal/Journal.h"

/// The trail that explains a crash. It stays on the device. Main thread only.
namespace hosted::CrashLog {

inline constexpr Journal File{"crash"};

/// Nothing is written until collection is switched on.
void SetCollectionEnabled(bool enabled);
void SetUserId(std::string_view userId);
void SetCustomKey(std::string_view key, std::string_view value);
void Log(std::string_view message);
/// A failure that the game survived.
void LogException(std::string_view description);

}  // namespace hosted::CrashLog
