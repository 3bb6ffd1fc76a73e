/*
 * Keeps the ids of reported posts, grouped by thread, as JSON in the device preferences. The usual
 * path is Load, then Hide or Find, then Save; Hide changes memory alone, so without Save the
 * change is lost.
 */
#include "game/social/chat/ThreadReporting.h"

#include <algorithm>

#include "engine/device/Prefs.h"
#include "records/FindBy.h"

namespace Pelvar {
namespace {

constexpr std::string_view Key = "ReportedThreads";

template <class T>
void KeepLast(std::vector<T>& list, std::size_t count) {
    // Drops from the front, where the oldest entries are: with 12 entries and a count of 10, the
    // first 2 go.
    if (list.size() > count) list.erase(list.begin(), list.end() - std::ptrdiff_t(count));
}

}  // namespace

bool ThreadReportingInfo::Hides(const std::string& messageId) const {
    return std::ranges::find(HiddenMessagesIds, messageId) != HiddenMessagesIds.end();
}

ThreadReporting ThreadReporting::Load() {
    const std::string stored = engine::Prefs::GetString(Key);
    if (stored.empty()) return {};
    // Text that does not parse counts as nothing reported, so the next Save replaces it.
    ThreadReporting reporting = base::FromJson<ThreadReporting>(stored).value_or(ThreadReporting{});
    reporting.CleanUp();
    return reporting;
}

void ThreadReporting::Save() const {
    engine::Prefs::SetString(Key, base::ToJson(*this));
}

void ThreadReporting::CleanUp() {
    KeepLast(ReportedThreads, MostThreads);
    for (ThreadReportingInfo& thread : ReportedThreads) KeepLast(thread.HiddenMessagesIds, MostPerThread);
}

const ThreadReportingInfo* ThreadReporting::Find(const std::string& threadId) const {
    return FindBy(ReportedThreads, &ThreadReportingInfo::ThreadId, threadId);
}

bool ThreadReporting::Hide(const std::string& threadId, const std::string& messageId) {
    if (auto* thread = FindBy(ReportedThreads, &ThreadReportingInfo::ThreadId, threadId)) {
        thread->HiddenMessagesIds.push_back(messageId);
        return true;
    }
    // New threads go to the end, which is what lets KeepLast treat the front as oldest.
    ReportedThreads.push_back({threadId, {messageId}});
    return false;
}

}  // namespace Pelvar
