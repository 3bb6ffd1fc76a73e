/*
 * Sends messages to the engine log by level, and warnings and errors to the crash log as well.
 */
#include "game/foundation/HvDebugLogger.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "hosted/crash/CrashLog.h"

namespace Pelvar {

void HvDebugLogger::Log(std::string_view message) const {
    if (ForceOn || LoggingLevel != DebugLoggingLevel::ErrorsOnly) {
        engine::Log::Info(fmt::format("{}{}", Prefix, message));
    }
}

void HvDebugLogger::LogWarning(std::string_view message) const {
    // Comes before the level test, so the crash log gets warnings that are not printed. It
    // receives the message without the prefix.
    hosted::CrashLog::Log(message);
    if (ForceOn || LoggingLevel == DebugLoggingLevel::Full)
        engine::Log::Error(fmt::format("{}{}", Prefix, message));
}

void HvDebugLogger::LogError(std::string_view message) const {
    hosted::CrashLog::Log(message);
    engine::Log::Error(fmt::format("{}{}", Prefix, message));
}

}  // namespace Pelvar
