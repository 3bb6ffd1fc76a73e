/*
 * Records attribution sessions and events in a journal and reports each outcome through the
 * callbacks given to `Start`. The configuration is kept in a service of the current world, and its
 * presence is what lets `Track` work.
 */
#include "hosted/analytics/Attribution.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace hosted::Attribution {

namespace {

struct State {
    std::optional<Configuration> Started;
};

std::optional<Configuration>& Started() {
    return engine::World::Current().Service<State>().Started;
}

Report Recorded(std::string eventToken) {
    return {true, "Recorded on this device", engine::Time::UnixMilliseconds(), std::move(eventToken)};
}

}  // namespace

void Start(Configuration configuration) {
    File.Append("session", configuration.Production ? "production" : "sandbox");
    // Stored before the report, because the callback is called from the stored copy. A second
    // `Start` replaces the first configuration.
    Started() = std::move(configuration);
    engine::Call(Started()->OnSession, Recorded({}));
}

void Track(const std::string& eventToken, Parameters parameters, const std::optional<Revenue>& revenue) {
    if (!Started()) return;
    // An event without a token is refused with a report, and nothing is written to the journal.
    if (eventToken.empty()) {
        engine::Call(Started()->OnEvent, Report{false, "No event token", engine::Time::UnixMilliseconds()});
        return;
    }
    if (revenue) {
        parameters.push_back({"revenue", revenue->Amount});
        parameters.push_back({"currency", revenue->Currency});
        parameters.push_back({"transactionId", revenue->TransactionId});
    }
    File.Append("event", eventToken, parameters);
    engine::Call(Started()->OnEvent, Recorded(eventToken));
}

}  // namespace hosted::Attribution
