#pragma once

#include <optional>
#include <string_view>

#include "hosted/journal/Journal.h"

/// The social network's own record of the game's use. It stays on the device.
namespace hosted::AppEvents {

inline constexpr Journal File{"app-events"};

void Activate();
void Log(std::string_view name, std::optional<double> valueToSum = {}, Parameters parameters = {});
void LogPurchase(double amount, std::string_view currency, Parameters parameters = {});

}  // namespace hosted::AppEvents
