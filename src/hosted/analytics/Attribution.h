#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "hosted/journal/Journal.h"

/// Events that tell which advertisement brought a player. They stay on the device, so the only reports
/// are that a session or an event was recorded, or that an event was refused.
namespace hosted::Attribution {

inline constexpr Journal File{"attribution"};

struct Report {
    bool Succeeded = true;
    std::string Message;
    std::int64_t Timestamp = 0;
    /// Empty in a session's report.
    std::string EventToken;
};

struct Configuration {
    std::string AppToken;
    bool Production = false;
    std::function<void(const Report&)> OnSession;
    std::function<void(const Report&)> OnEvent;
};

struct Revenue {
    double Amount = 0;
    std::string Currency;
    std::string TransactionId;
};

void Start(Configuration configuration);
/// Does nothing before `Start`.
void Track(const std::string& eventToken, Parameters parameters, const std::optional<Revenue>& revenue = {});

}  // namespace hosted::Attribution
