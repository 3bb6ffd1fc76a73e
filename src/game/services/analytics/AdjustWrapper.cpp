/*
 * Sends the game's events and purchases to the attribution service. Both kinds go through Track,
 * which swaps the event's name for the token that the deployment holds for it. What the service
 * reports back on sessions and events is only written to the log.
 */
#include "game/services/analytics/AdjustWrapper.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/services/manager/Deployment.h"
#include "hosted/analytics/Attribution.h"

namespace Pelvar {

namespace {

void LogReport(std::string_view subject, const hosted::Attribution::Report& report) {
    auto text = fmt::format("{} {}\nMessage: {}\nTimestamp: {}", subject,
                            report.Succeeded ? "tracked successfully!" : "tracking failed!", report.Message,
                            report.Timestamp);
    if (!report.EventToken.empty()) text += "\nEventToken: " + report.EventToken;
    if (!report.Succeeded) text += "\nWillRetry: False";
    engine::Log::Info(text);
}

void Track(const std::string& eventName, hosted::Parameters parameters,
           const std::optional<hosted::Attribution::Revenue>& revenue = {}) {
    const auto& tokens = Deployment::Instance().AttributionEventTokens;
    const auto token = tokens.find(eventName);
    // The caller isn't told about a missing token; the log line is the only sign that nothing was
    // sent.
    if (token == tokens.end()) {
        return engine::Log::Info(fmt::format("Trying to log an undefined event: \"{}\"", eventName));
    }
    hosted::Attribution::Track(token->second, std::move(parameters), revenue);
}

}  // namespace

void AdjustWrapper::InitializeSDK() {
    hosted::Attribution::Start({.AppToken = Deployment::Instance().AttributionAppToken,
                                .Production = true,
                                .OnSession = [](const auto& report) { LogReport("Session", report); },
                                .OnEvent = [](const auto& report) { LogReport("Event", report); }});
}

void AdjustWrapper::LogEvent(const std::string& eventName,
                             const std::vector<std::pair<std::string, std::string>>& parameters) {
    hosted::Parameters texts;
    for (const auto& [key, value] : parameters) texts.push_back({key, value});
    Track(eventName, std::move(texts));
}

void AdjustWrapper::LogPurchase(double price, const std::string& currency, const std::string& transactionID) {
    // The name is looked up like any other, so the deployment needs a token under exactly
    // "In_App_Purchase" or the purchase is dropped. The inner braces build the revenue, and the
    // parameters stay empty.
    Track("In_App_Purchase", {}, {{price, currency, transactionID}});
}

}  // namespace Pelvar
