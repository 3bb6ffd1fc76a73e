#pragma once

#include <string_view>

namespace Pelvar {

enum class DebugLoggingLevel { ErrorsOnly, Informational, Full };

/// A class's log. Warnings and errors also go to the crash log, whatever the level. Never give it a token or
/// a password.
class HvDebugLogger {
public:
    /// Prints everything. On until sign-in; from then on it follows the player's profile.
    static inline bool ForceOn = true;

    /// `prefix` must outlive the logger, as a literal does.
    constexpr explicit HvDebugLogger(DebugLoggingLevel level = DebugLoggingLevel::ErrorsOnly,
                                     std::string_view prefix = {})
        : LoggingLevel(level), Prefix(prefix) {}
    constexpr explicit HvDebugLogger(std::string_view prefix)
        : HvDebugLogger(DebugLoggingLevel::ErrorsOnly, prefix) {}

    void Log(std::string_view message) const;
    /// Printed on the error channel, and only at the full level.
    void LogWarning(std::string_view message) const;
    void LogError(std::string_view message) const;

    DebugLoggingLevel LoggingLevel;
    const std::string_view Prefix;
};

}  // namespace Pelvar
