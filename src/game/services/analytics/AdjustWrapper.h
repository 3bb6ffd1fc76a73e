#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Pelvar {

/// The game's way to the attribution service.
struct AdjustWrapper {
    static void InitializeSDK();
    /// An event that the deployment has no token for is dropped.
    static void LogEvent(const std::string& eventName,
                         const std::vector<std::pair<std::string, std::string>>& parameters = {});
    static void LogPurchase(double price, const std::string& currency, const std::string& transactionID);
};

}  // namespace Pelvar
