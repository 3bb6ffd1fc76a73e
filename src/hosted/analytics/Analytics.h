/*
 * Appends usage events, user properties and user ids to one journal, where the first argument
 * tells the kinds of entry apart.
 */
#pragma once

#include <string>
#include <string_view>

#include "hosted/journal/Journal.h"

/// Usage events. They stay on the device.
namespace hosted::Analytics {

inline constexpr Journal File{"analytics"};

inline void LogEvent(std::string_view name, const Parameters& parameters = {}) {
    File.Append("event", name, parameters);
}

inline void SetUserProperty(std::string_view name, std::string_view value) {
    File.Append("property", name, {{"value", std::string(value)}});
}

inline void SetUserId(std::string_view userId) {
    File.Append("user", userId);
}

}  // namespace hosted::Analytics
