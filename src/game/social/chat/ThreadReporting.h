#pragma once

#include <string>
#include <vector>

#include "base/Json.h"

namespace Pelvar {

/// The posts that a player reported in one thread, hidden on this device for good.
struct ThreadReportingInfo {
    std::string ThreadId;
    std::vector<std::string> HiddenMessagesIds;

    bool Hides(const std::string& messageId) const;

    JSON_FIELDS(ThreadId, HiddenMessagesIds)
};

/// The reported posts of every thread, in the stored setting "ReportedThreads".
struct ThreadReporting {
    static constexpr std::size_t MostThreads = 10;
    static constexpr std::size_t MostPerThread = 10;

    std::vector<ThreadReportingInfo> ReportedThreads;

    /// Keeps the newest `MostThreads` threads and, of each, the newest `MostPerThread` ids.
    static ThreadReporting Load();
    void Save() const;
    void CleanUp();

    const ThreadReportingInfo* Find(const std::string& threadId) const;
    /// True when the thread had an entry already.
    bool Hide(const std::string& threadId, const std::string& messageId);

    JSON_FIELDS(ReportedThreads)
};

}  // namespace Pelvar
