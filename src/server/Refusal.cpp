#include "server/Refusal.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

/// How often one error may be logged: while the database is away, every call fails with the same one.
constexpr auto RepeatInterval = std::chrono::seconds(1);
/// Past this many errors remembered, those not seen for a while are forgotten.
constexpr std::size_t MostRemembered = 256;

struct Repeats {
    Clock::time_point Logged;
    int Since = 0;
};

/// One line for each entry, so that a message from the database with lines of its own stays one entry.
std::string OnOneLine(std::string_view message) {
    std::string line;
    for (const char c : message) {
        if (c == '\n' || c == '\r' || c == '\t') {
            if (!line.empty() && line.back() != ' ') line += ' ';
        } else {
            line += c;
        }
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

}  // namespace

void LogError(std::string_view message) {
    static std::mutex mutex;
    static std::map<std::string, Repeats, std::less<>> repeats;
    const std::string line = OnOneLine(message);
    const auto now = Clock::now();
    const std::scoped_lock lock(mutex);
    auto [found, isNew] = repeats.try_emplace(line);
    Repeats& seen = found->second;
    if (!isNew && now - seen.Logged < RepeatInterval) {
        ++seen.Since;
        return;
    }
    const std::string more =
        seen.Since == 0 ? std::string() : fmt::format(" ({} more since it was last logged)", seen.Since);
    std::fputs(fmt::format("server error: {}{}\n", line, more).c_str(), stderr);
    seen = {now, 0};
    if (repeats.size() > MostRemembered) {
        std::erase_if(repeats, [&](const auto& entry) {
            return entry.second.Since == 0 && now - entry.second.Logged >= RepeatInterval;
        });
    }
}

}  // namespace server
