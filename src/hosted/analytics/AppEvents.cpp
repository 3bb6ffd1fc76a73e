/*
 * Appends session starts, events and purchases to a journal, with any sum or amount added to the
 * parameters.
 */
#include "hosted/analytics/AppEvents.h"

namespace hosted::AppEvents {

void Activate() {
    File.Append("session", "start");
}

void Log(std::string_view name, std::optional<double> valueToSum, Parameters parameters) {
    // A value of 0 is still recorded; only an absent one adds nothing.
    if (valueToSum) parameters.push_back({"valueToSum", *valueToSum});
    File.Append("event", name, parameters);
}

void LogPurchase(double amount, std::string_view currency, Parameters parameters) {
    parameters.push_back({"amount", amount});
    File.Append("purchase", currency, parameters);
}

}  // namespace hosted::AppEvents
