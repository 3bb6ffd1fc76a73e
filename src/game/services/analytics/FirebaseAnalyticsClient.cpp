/*
 * Passes events and user properties to the hosted analytics, and can send one event to the app
 * events and attribution as well.
 */
#include "game/services/analytics/FirebaseAnalyticsClient.h"

#include "game/services/analytics/AdjustWrapper.h"

namespace Pelvar {

void FirebaseAnalyticsClient::LogEvent(std::string_view EventName, bool usePrefix,
                                       const hosted::Parameters& Parameters) {
    // "Win" is sent as "PelvarEvents_Win" with the prefix and as "Win" without it.
    hosted::Analytics::LogEvent(std::string(usePrefix ? "PelvarEvents_" : "").append(EventName), Parameters);
}

void FirebaseAnalyticsClient::LogEvent(std::string_view EventName, const char* ParameterName,
                                       decltype(hosted::Parameter::Value) Parameter, bool usePrefix) {
    LogEvent(EventName, usePrefix, {{ParameterName, std::move(Parameter)}});
}

void FirebaseAnalyticsClient::SetUserProperty(std::string_view name, std::string_view value) {
    hosted::Analytics::SetUserProperty(name, value);
}

void LogEventEverywhere(const std::string& name, bool usePrefix, const std::string& type) {
    hosted::Parameters parameters;
    std::vector<std::pair<std::string, std::string>> texts;
    if (!type.empty()) {
        parameters.push_back({"Type", type});
        texts.emplace_back("Type", type);
    }
    FirebaseAnalyticsClient::LogEvent(name, usePrefix, parameters);
    hosted::AppEvents::Log(name, 1.0, parameters);
    // `usePrefix` affects analytics alone, so the attribution token must be listed under the bare
    // name. The type goes along as a text pair, the form this wrapper takes.
    AdjustWrapper::LogEvent(name, texts);
}

}  // namespace Pelvar
