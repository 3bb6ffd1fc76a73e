#pragma once

#include <string>
#include <string_view>

#include "hosted/analytics/Analytics.h"
#include "hosted/analytics/AppEvents.h"

namespace Pelvar {

/// With `usePrefix`, an event's name gets "PelvarEvents_" before it.
struct FirebaseAnalyticsClient {
    /// `Parameters` is written as `{{"name", "text"}, {"count", 3}}`.
    static void LogEvent(std::string_view EventName, bool usePrefix = true,
                         const hosted::Parameters& Parameters = {});
    static void LogEvent(std::string_view EventName, const char* ParameterName,
                         decltype(hosted::Parameter::Value) Parameter, bool usePrefix = true);
    static void SetUserProperty(std::string_view name, std::string_view value);
};

/// Records one occurrence with all three services: analytics, the social network's app events (with the value
/// 1) and attribution. A `type` becomes the parameter "Type".
void LogEventEverywhere(const std::string& name, bool usePrefix = true, const std::string& type = {});

}  // namespace Pelvar
